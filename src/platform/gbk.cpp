#include "platform/gbk.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <optional>

namespace mirelo {

namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Bytes of the UTF-8 character at the front of `s` by its lead byte and the continuation bytes that
// follow it, or 1 when they do not form one.
std::size_t Utf8CharLength(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (n == 0 || n > s.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if (!IsContinuation(s[i])) return 1;
  }
  return n;
}

// The start of a character of several bytes that the text cuts off. Lead bytes F5 to FD count by the
// longer forms early UTF-8 had (up to 6 bytes), as glibc's iconv counts them.
bool IsCutCharacter(std::string_view s) {
  const auto lead = static_cast<unsigned char>(s[0]);
  const std::size_t n = lead >= 0xFE   ? 0
                        : lead >= 0xFC ? 6
                        : lead >= 0xF8 ? 5
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC2 ? 2
                                       : 0;
  if (n == 0 || s.size() >= n) return false;
  for (std::size_t i = 1; i < s.size(); ++i) {
    if (!IsContinuation(s[i])) return false;
  }
  return true;
}

// The code point of one character of 2 to 4 bytes as Utf8CharLength measured it, and whether those
// bytes are its shortest form (no overlong form).
struct Decoded {
  char32_t CodePoint = 0;
  bool Shortest = false;
};

Decoded Decode(std::string_view c) {
  const auto b = [&](std::size_t i) { return char32_t{static_cast<unsigned char>(c[i])}; };
  if (c.size() == 2) {
    const char32_t cp = (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    return {cp, cp >= 0x80};
  }
  if (c.size() == 3) {
    const char32_t cp = (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    return {cp, cp >= 0x800};
  }
  const char32_t cp = (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  return {cp, cp >= 0x10000};
}

// The Private Use Area: Windows gives its first code points the user-defined codes of code page 936
// (AAA1 and on) where iconv has none, and no device shows them; both ways it is no character.
bool IsPrivateUse(char32_t cp) { return cp >= 0xE000 && cp <= 0xF8FF; }

// A character of several bytes that may be looked up: a Unicode scalar value (no surrogate, nothing
// above U+10FFFF) in its shortest form, outside the Private Use Area.
bool IsLookedUp(std::string_view c) {
  const auto [cp, shortest] = Decode(c);
  return shortest && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF) && !IsPrivateUse(cp);
}

#ifdef _WIN32

// Windows' code page 936, one character at a time. No best fit: a character without its own code is
// refused rather than written as a look-alike.
constexpr UINT kCodePage = 936;

struct GbkFromUtf8 {
  // One well-formed UTF-8 character that is not ASCII.
  std::optional<std::string> operator()(std::string_view utf8Char) const {
    wchar_t wide[2];
    const int units = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Char.data(),
                                            static_cast<int>(utf8Char.size()), wide, 2);
    if (units <= 0) return std::nullopt;
    char gbk[8];
    BOOL usedDefault = FALSE;
    const int n =
        ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, units, gbk, sizeof gbk, nullptr, &usedDefault);
    if (n <= 0 || usedDefault) return std::nullopt;
    return std::string(gbk, static_cast<std::size_t>(n));
  }
};

struct Utf8FromGbk {
  // One or two bytes, the first not ASCII; a result only when they are exactly one character.
  std::optional<std::string> operator()(std::string_view gbkChar) const {
    wchar_t wide[2];
    const int units = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, gbkChar.data(),
                                            static_cast<int>(gbkChar.size()), wide, 2);
    if (units != 1) return std::nullopt;
    char utf8[4];
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, wide, 1, utf8, sizeof utf8, nullptr, nullptr);
    if (n <= 0) return std::nullopt;
    return std::string(utf8, static_cast<std::size_t>(n));
  }
};

#else

// iconv's code page 936. glibc knows it as CP936 and as GBK (one table); other iconvs may know one name.
// Without either every character but ASCII is refused.
class Iconv {
 public:
  explicit Iconv(bool toGbk) {
    for (const char* name : {"CP936", "GBK"}) {
      cd_ = toGbk ? iconv_open(name, "UTF-8") : iconv_open("UTF-8", name);
      if (cd_ != kNone) break;
    }
  }
  ~Iconv() {
    if (cd_ != kNone) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // The whole of `in` converted, or nothing when the converter stops anywhere in it.
  std::optional<std::string> Convert(std::string_view in) const {
    if (cd_ == kNone) return std::nullopt;
    char out[16];
    char* src = const_cast<char*>(in.data());  // iconv's signature; it does not write the input
    std::size_t srcLeft = in.size();
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1) ||
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, dst);
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
  iconv_t cd_ = kNone;
};

struct GbkFromUtf8 {
  std::optional<std::string> operator()(std::string_view utf8Char) const { return iconv.Convert(utf8Char); }
  Iconv iconv{true};
};

struct Utf8FromGbk {
  std::optional<std::string> operator()(std::string_view gbkChar) const {
    std::optional<std::string> utf8 = iconv.Convert(gbkChar);
    if (!utf8 || utf8->empty() || Utf8CharLength(*utf8) != utf8->size()) return std::nullopt;
    return utf8;
  }
  Iconv iconv{false};
};

#endif

// One GBK character of one or two bytes as UTF-8, when the table holds one outside the Private Use Area.
std::optional<std::string> LookUp(const Utf8FromGbk& toUtf8, std::string_view bytes) {
  std::optional<std::string> utf8 = toUtf8(bytes);
  if (utf8 && utf8->size() > 1 && IsPrivateUse(Decode(*utf8).CodePoint)) return std::nullopt;
  return utf8;
}

}  // namespace

std::string Utf8ToGbk(std::string_view utf8) {
  const GbkFromUtf8 toGbk;
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::string_view rest = utf8.substr(i);
    if (static_cast<unsigned char>(rest[0]) < 0x80) {  // ASCII is the same in GBK
      out += rest[0];
      ++i;
      continue;
    }
    if (IsCutCharacter(rest)) {
      out += '?';
      break;
    }
    const std::size_t n = Utf8CharLength(rest);
    const std::string_view c = rest.substr(0, n);
    // glibc writes nothing for the tag characters (U+E0000 and on): no bytes is no character either.
    const std::optional<std::string> gbk = n > 1 && IsLookedUp(c) ? toGbk(c) : std::nullopt;
    out += gbk && !gbk->empty() ? *gbk : "?";
    i += n;
  }
  return out;
}

std::string GbkToUtf8(std::string_view gbk) {
  const Utf8FromGbk toUtf8;
  std::string out;
  for (std::size_t i = 0; i < gbk.size();) {
    if (static_cast<unsigned char>(gbk[i]) < 0x80) {
      out += gbk[i];
      ++i;
      continue;
    }
    // A lead byte and the byte after it, else a character of one byte, else a byte that starts none.
    if (i + 1 < gbk.size()) {
      if (const std::optional<std::string> pair = LookUp(toUtf8, gbk.substr(i, 2))) {
        out += *pair;
        i += 2;
        continue;
      }
    }
    const std::optional<std::string> single = LookUp(toUtf8, gbk.substr(i, 1));
    out += single ? *single : kReplacementUtf8;
    ++i;
  }
  return out;
}

}  // namespace mirelo
