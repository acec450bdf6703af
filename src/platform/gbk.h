#pragma once

// Code page 936 (GBK), the encoding of the device's Chinese system, to and from UTF-8. The text is taken
// one character at a time, so that the replacements below come out the same on every system; only the
// table of one character comes from the system (iconv, or Windows' own code page 936).

#include <string>
#include <string_view>

namespace mirelo {

// A character GBK cannot represent, and each malformed UTF-8 sequence, is written as '?'; text that ends
// inside a character gets one '?' for it.
std::string Utf8ToGbk(std::string_view utf8);
// GBK back to UTF-8 (for inspecting files); each byte that starts no character becomes U+FFFD.
std::string GbkToUtf8(std::string_view gbk);

}  // namespace mirelo
