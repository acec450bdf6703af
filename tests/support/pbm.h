#pragma once

// Netpbm's bitmaps, plain (P1) and raw (P4), as the tests' independent account of a picture: 1 is black.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace mirelo::testing_support {

struct Pbm {
  int Width = 0;
  int Height = 0;
  std::vector<bool> BlackPixels;  // row by row from the top
  bool Black(int x, int y) const { return BlackPixels[static_cast<std::size_t>(y) * Width + x]; }
};

inline Pbm ReadPbm(const std::filesystem::path& path) {
  const Bytes b = ReadAll(path);
  std::size_t at = 0;
  // The head: magic, width, height, each after whitespace or comments; one whitespace byte ends it.
  const auto token = [&] {
    while (at < b.size() && (std::isspace(b[at]) || b[at] == '#')) {
      if (b[at] == '#') {
        while (at < b.size() && b[at] != '\n') ++at;
      } else {
        ++at;
      }
    }
    std::string t;
    while (at < b.size() && !std::isspace(b[at])) t += static_cast<char>(b[at++]);
    return t;
  };
  Pbm pbm;
  const std::string magic = token();
  pbm.Width = std::stoi(token());
  pbm.Height = std::stoi(token());
  ++at;
  if (magic == "P4") {
    const int rowBytes = (pbm.Width + 7) / 8;
    for (int y = 0; y < pbm.Height; ++y) {
      for (int x = 0; x < pbm.Width; ++x) {
        const std::size_t i = at + static_cast<std::size_t>(y) * rowBytes + x / 8;
        pbm.BlackPixels.push_back(i < b.size() && (b[i] & (0x80 >> (x % 8))) != 0);
      }
    }
  } else {
    EXPECT_EQ(magic, "P1") << path;
    for (; at < b.size(); ++at) {
      if (b[at] == '0' || b[at] == '1') pbm.BlackPixels.push_back(b[at] == '1');
    }
  }
  EXPECT_EQ(pbm.BlackPixels.size(), static_cast<std::size_t>(pbm.Width) * pbm.Height) << path;
  return pbm;
}

}  // namespace mirelo::testing_support
