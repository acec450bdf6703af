#pragma once

// An animation file opened for reading, and the words for what is in it or wrong with it.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "anifile/ani_reader.h"
#include "document/utf8.h"

namespace mirelo {

// "0x0010".
QString CodeText(std::uint16_t code);
// The item texts of the models with the code.
QStringList ModelNamesText(std::uint16_t aniVer);
QString OrientationText(Orientation o);  // "horizontal", "vertical"
// "0x0010, 0x0030 and 0x0020": the codes of the models, each once.
QString ModelCodesText();
// "0x0010 horizontal, 0x0030 and 0x0020 vertical": what each model code goes with.
QString CodeOrientationsText();

// "block 1 of 2 at offset 80 (0x50) is 13x12: needs 24 data bytes, 10 remain", and the like.
QString AniBreakText(const AniBreak& b);
// Why a reading does not fit: the header's fault, or each orientation's.
QString AniReadingProblem(const AniReading& r);

// The bytes of an animation file and its reading, whose blocks point into those bytes: it moves, never copies.
struct OpenedAni {
  std::vector<std::uint8_t> Bytes;
  AniReading Reading;

  OpenedAni() = default;
  OpenedAni(OpenedAni&&) = default;
  OpenedAni& operator=(OpenedAni&&) = default;
  OpenedAni(const OpenedAni&) = delete;
  OpenedAni& operator=(const OpenedAni&) = delete;
};

// Reads and lays out the file; on failure `error` names the file, and where it breaks when it is damaged.
std::optional<OpenedAni> OpenAniFile(const QString& path, std::optional<Orientation> forced, QString& error);

}  // namespace mirelo
