#include "anifile/ani_file.h"

#include <iconv.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "anifile/encoders.h"

namespace mirelo {

namespace {

constexpr std::size_t kExtensionBytes = 4;  // ".ani", dropped from the end of what is looked at
constexpr std::size_t kNameCutAt = kMaxAniNameBytes + kExtensionBytes;  // name bytes looked at

// Code page 936 both ways. glibc knows it as CP936 and as GBK (one table); other iconvs may know one name.
class GbkConverter {
 public:
  enum Direction { FromUtf8, ToUtf8 };
  explicit GbkConverter(Direction direction) {
    for (const char* name : {"CP936", "GBK"}) {
      cd_ = direction == FromUtf8 ? iconv_open(name, "UTF-8") : iconv_open("UTF-8", name);
      if (ok()) break;
    }
  }
  ~GbkConverter() {
    if (ok()) iconv_close(cd_);
  }
  GbkConverter(const GbkConverter&) = delete;
  GbkConverter& operator=(const GbkConverter&) = delete;

  bool ok() const { return cd_ != kNone; }
  iconv_t get() const { return cd_; }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t cd_ = kNone;
};

// Bytes of the UTF-8 character at the front of `s`, or 1 when they do not form one.
std::size_t Utf8CharLength(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (n == 0 || n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Runs `in` through `cd`. Where the converter stops at input it cannot take (no such character in the
// target, a malformed sequence), `replacement` is written and `skip` says how many input bytes it covers;
// input that ends inside a character gets one replacement.
template <typename Skip>
std::string Convert(iconv_t cd, std::string_view in, std::string_view replacement, Skip skip) {
  std::string out;
  char buffer[256];
  char* src = const_cast<char*>(in.data());  // iconv's signature; it does not write the input
  std::size_t srcLeft = in.size();
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  while (srcLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    const int err = errno;
    out.append(buffer, dst);
    if (rc != static_cast<std::size_t>(-1) || err == E2BIG) continue;
    out.append(replacement);
    if (err != EILSEQ) break;
    const std::size_t n = std::min(skip(std::string_view(src, srcLeft)), srcLeft);
    src += n;
    srcLeft -= n;
  }
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, dst);
  return out;
}

}  // namespace

std::array<std::uint8_t, 32> MakeAniName(std::string_view nameBytes) {
  std::array<std::uint8_t, 32> field{};
  const std::size_t looked = std::min(nameBytes.size(), kNameCutAt);
  if (looked <= kExtensionBytes) return field;
  std::memcpy(field.data(), nameBytes.data(), looked - kExtensionBytes);
  return field;
}

std::string Utf8ToGbk(std::string_view utf8) {
  const GbkConverter cd(GbkConverter::FromUtf8);
  if (cd.ok()) return Convert(cd.get(), utf8, "?", Utf8CharLength);
  // Without the converter only ASCII is known to be the same in GBK.
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = Utf8CharLength(utf8.substr(i));
    out.push_back(n == 1 && static_cast<unsigned char>(utf8[i]) < 0x80 ? utf8[i] : '?');
    i += n;
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  const GbkConverter cd(GbkConverter::ToUtf8);
  if (cd.ok()) return Convert(cd.get(), gbk, "\xEF\xBF\xBD", [](std::string_view) { return std::size_t{1}; });
  std::string out;
  for (const char c : gbk) out += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : "\xEF\xBF\xBD";
  return out;
}

BuildResult BuildAniFile(AnimationProject& project, const BuildChoices& choices) {
  BuildResult result;
  if (!IsModelRow(choices.ModelRow)) {
    result.Error = BuildError::NoModel;
    return result;
  }
  // The used slots are taken once, so the count in the header is the number of blocks that follow even
  // when a file vanishes in the meantime.
  std::vector<int> slots;
  for (int k = 0; k < kSlotCount; ++k) {
    if (project.IsSlotUsed(k)) slots.push_back(k);
  }
  project.Header.PicCount = static_cast<std::uint8_t>(slots.size());
  if (slots.empty()) {
    result.Error = BuildError::NoPictures;
    return result;
  }

  // Every byte the file carries is set afresh; whatever the live record held before (reserved bytes
  // included) does not reach the file.
  AniFileHeader& header = project.Header;
  header = AniFileHeader{};
  header.Magic = kAniMagic;
  header.SetAniVer(AniVerPresets[static_cast<std::size_t>(choices.ModelRow)].AniVer);
  header.AniName = MakeAniName(Utf8ToGbk(choices.FileName));
  header.Company = kAniCompany;
  header.PicCount = static_cast<std::uint8_t>(slots.size());
  header.Times = choices.Times;

  const Orientation orientation = choices.Horizontal ? Orientation::Horizontal : Orientation::Vertical;
  const auto encode = choices.Horizontal ? WriteHorizontalPic : WriteVerticalPic;
  std::size_t fileSize = sizeof(AniFileHeader);
  for (const int k : slots)
    fileSize += kBlockHeadSize + DataSize(orientation, project.PicSize[k].Width, project.PicSize[k].Height);

  std::vector<std::uint8_t>& bytes = result.Bytes;
  bytes.reserve(fileSize);
  const auto headerBytes = std::bit_cast<std::array<std::uint8_t, sizeof(AniFileHeader)>>(header);
  bytes.assign(headerBytes.begin(), headerBytes.end());
  MonoImage image;
  for (const int k : slots) {
    const PicSizeBytes size = project.PicSize[k];
    if (ReadMonoPixels(project.PicFile[k], size.Width, size.Height, image) != PixelRead::Ok) {
      result.Error = BuildError::InputUnreadable;
      result.FailedSlot = k;
      bytes.clear();
      return result;
    }
    encode(project.Settings[k], size, image, bytes);
  }
  return result;
}

}  // namespace mirelo
