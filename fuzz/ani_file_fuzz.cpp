// A whole animation file from a project of fuzzed pictures and fuzzed window choices, and the name
// helpers over fuzzed name bytes. The pictures go to real files (the build reads them again from disk,
// as the save does), in a folder of this process's own.
//
// Input layout, read front to back (missing bytes read as 0):
//   model byte (row = byte % 5 - 1, so -1 is "none"), orientation byte (bit 0: horizontal), times byte,
//   name length byte, name bytes (any bytes, UTF-8 or not),
//   then per slot from 0 up to 19, while input is left:
//     kind byte: kind % 4 is 0 empty, 1 picture file, 2 path of a missing file, 3 path of a folder;
//                bit 2 set: record the size the bitmap check gives (when it admits the file);
//     for kinds 1 to 3: 16 settings bytes, width byte, height byte;
//     for kind 1: file length (16-bit little-endian), then the file's bytes.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "anifile/ani_file.h"
#include "anifile/encoders.h"
#include "bmp/mono_bitmap.h"
#include "fuzz_check.h"

namespace {

namespace fs = std::filesystem;
using mirelo::fuzz::ByteReader;

// One folder per process, on tmpfs where there is one, removed when the process ends normally.
class ScratchDir {
 public:
  ScratchDir() {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string templ = (base / "mirelo-fuzz-XXXXXX").string();
    FUZZ_CHECK(::mkdtemp(templ.data()) != nullptr);
    path_ = templ;
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }
  // Empties the folder for the next input.
  void Clear() const {
    for (const fs::directory_entry& e : fs::directory_iterator(path_)) fs::remove_all(e.path());
  }

 private:
  fs::path path_;
};

const ScratchDir& Scratch() {
  static const ScratchDir dir;
  return dir;
}

void WriteFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  FUZZ_CHECK(f.good());
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void CheckNames(std::string_view name) {
  const std::array<std::uint8_t, 32> field = mirelo::MakeAniName(name);
  const std::size_t kept = std::min<std::size_t>(name.size(), 35) < 4 ? 0 : std::min<std::size_t>(name.size(), 35) - 4;
  for (std::size_t i = 0; i < field.size(); ++i) {
    FUZZ_CHECK(field[i] == (i < kept ? static_cast<std::uint8_t>(name[i]) : 0));
  }
  // Each character becomes at most two GBK bytes, or one '?', so the text never grows; the way back
  // gives at most three UTF-8 bytes for each byte.
  const std::string gbk = mirelo::Utf8ToGbk(name);
  FUZZ_CHECK(gbk.size() <= name.size());
  FUZZ_CHECK(!IsAscii(name) || gbk == name);
  const std::string back = mirelo::GbkToUtf8(name);
  FUZZ_CHECK(back.size() <= 3 * name.size());
  FUZZ_CHECK(!IsAscii(name) || back == name);
}

// True when the pixel reader takes the file: a raw 1-bit BMP (40-byte Windows or 12-byte OS/2 header), whatever
// its size fields say.
bool Readable(std::span<const std::uint8_t> f) {
  if (f.size() < 26 || f[0] != 'B' || f[1] != 'M') return false;
  const bool os2 = f[14] == 12 && f[15] == 0 && f[16] == 0 && f[17] == 0;
  if (os2) return f[24] == 1 && f[25] == 0;
  return f.size() >= 54 && f[28] == 1 && f[29] == 0 && f[30] == 0 && f[31] == 0 && f[32] == 0 && f[33] == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchDir& scratch = Scratch();
  scratch.Clear();
  ByteReader in({data, size});

  mirelo::BuildChoices choices;
  choices.ModelRow = in.U8() % 5 - 1;
  choices.Horizontal = (in.U8() & 1) != 0;
  choices.Times = in.U8();
  const std::span<const std::uint8_t> name = in.Take(in.U8());
  choices.FileName.assign(reinterpret_cast<const char*>(name.data()), name.size());
  CheckNames(choices.FileName);

  mirelo::AnimationProject project;
  std::array<bool, mirelo::kSlotCount> used{};
  bool allReadable = true;
  for (int slot = 0; slot < mirelo::kSlotCount && in.Left() > 0; ++slot) {
    const std::uint8_t kind = in.U8();
    if (kind % 4 == 0) continue;
    const std::span<const std::uint8_t> settings = in.Take(16);
    std::memcpy(&project.Settings[slot], settings.data(), settings.size());
    std::uint8_t width = in.U8();
    std::uint8_t height = in.U8();
    const fs::path path = scratch.Path() / ("slot" + std::to_string(slot) + ".bmp");
    if (kind % 4 == 1) {
      const std::span<const std::uint8_t> file = in.Take(in.U16());
      WriteFile(path, file);
      const mirelo::BitmapCheckResult check = mirelo::CheckMonoBitmapBytes(file);
      // The load command tests the file on disk; it must judge it as the in-memory check does.
      const mirelo::BitmapCheckResult onDisk = mirelo::CheckMonoBitmap(path);
      FUZZ_CHECK(onDisk.Check == check.Check && onDisk.Width == check.Width && onDisk.Height == check.Height);
      if ((kind & 4) != 0 && check.Check == mirelo::BitmapCheck::Accepted) {
        width = check.Width;
        height = check.Height;
      }
      used[slot] = true;
      allReadable = allReadable && Readable(file);
    } else if (kind % 4 == 3) {
      fs::create_directory(path);
    }
    project.SetSlotPicture(slot, path, width, height);
  }
  const int usedCount = static_cast<int>(std::count(used.begin(), used.end(), true));

  const mirelo::BuildResult result = mirelo::BuildAniFile(project, choices);
  if (result.Error == mirelo::BuildError::None) mirelo::fuzz::Reached();
  if (choices.ModelRow < 0 || usedCount == 0) FUZZ_CHECK(result.Error != mirelo::BuildError::None);
  if (choices.ModelRow >= 0 && usedCount > 0 && allReadable) FUZZ_CHECK(result.Error == mirelo::BuildError::None);
  if (result.Error == mirelo::BuildError::InputUnreadable) {
    FUZZ_CHECK(result.FailedSlot >= 0 && result.FailedSlot < mirelo::kSlotCount && used[result.FailedSlot]);
  }
  if (result.Error != mirelo::BuildError::None) return 0;

  // One block per used slot, in slot order, each exactly as long as its recorded size promises, and
  // nothing after the last.
  const std::vector<std::uint8_t>& bytes = result.Bytes;
  FUZZ_CHECK(bytes.size() >= sizeof(mirelo::AniFileHeader));
  FUZZ_CHECK(std::memcmp(bytes.data(), &project.Header, sizeof project.Header) == 0);
  FUZZ_CHECK(std::memcmp(bytes.data(), "ANI\0", 4) == 0 && std::memcmp(bytes.data() + 38, "ZEM LTD.\0", 9) == 0);
  FUZZ_CHECK(bytes[64] == usedCount && bytes[65] == choices.Times);
  FUZZ_CHECK((bytes[4] | bytes[5] << 8) == mirelo::AniVerPresets[choices.ModelRow].AniVer);
  FUZZ_CHECK(bytes[37] == 0);
  FUZZ_CHECK(std::all_of(bytes.begin() + 47, bytes.begin() + 64, [](std::uint8_t b) { return b == 0; }));
  FUZZ_CHECK(std::all_of(bytes.begin() + 66, bytes.begin() + 80, [](std::uint8_t b) { return b == 0; }));
  std::size_t at = sizeof(mirelo::AniFileHeader);
  for (int slot = 0; slot < mirelo::kSlotCount; ++slot) {
    if (!used[slot]) continue;
    const mirelo::PicSizeBytes s = project.PicSize[slot];
    const std::size_t data = choices.Horizontal ? mirelo::HorizontalDataSize(s.Width, s.Height)
                                                : mirelo::VerticalDataSize(s.Width, s.Height);
    FUZZ_CHECK(at + mirelo::kBlockHeadSize + data <= bytes.size());
    const std::array<std::uint8_t, 16> head = project.Settings[slot].Bytes();
    FUZZ_CHECK(std::equal(head.begin(), head.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)));
    FUZZ_CHECK(bytes[at + 16] == s.Width && bytes[at + 17] == s.Height);
    at += mirelo::kBlockHeadSize + data;
  }
  FUZZ_CHECK(at == bytes.size());
  return 0;
}
