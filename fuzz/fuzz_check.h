#pragma once

// What every fuzz target shares: a check that stays on in release builds and says what broke, and a
// reader that takes fuzzed values off the front of an input without ever running past its end.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#define FUZZ_CHECK(cond)                                                            \
  do {                                                                              \
    if (!(cond)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
      std::abort();                                                                 \
    }                                                                               \
  } while (0)

namespace mirelo::fuzz {

// How many inputs got past the target's own input checks into the code it is there to exercise (a bitmap
// admitted, a description accepted, a picture decoded and converted). The replay counts them over the
// seeds, so that seeds which only exercise refusals are told from seeds that reach the code.
inline std::size_t gReached = 0;
inline void Reached() { ++gReached; }

// Bytes past the end of the input read as 0, so every input decodes to some case.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint8_t U8() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
  std::uint16_t U16() {
    const std::uint8_t lo = U8();
    return static_cast<std::uint16_t>(lo | U8() << 8);
  }
  // Up to n bytes, fewer at the end of the input.
  std::span<const std::uint8_t> Take(std::size_t n) {
    const std::size_t k = n < Left() ? n : Left();
    const std::span<const std::uint8_t> s = bytes_.subspan(at_, k);
    at_ += k;
    return s;
  }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

}  // namespace mirelo::fuzz
