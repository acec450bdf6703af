// What is printed to the standard error while a capture lives comes back as its lines, and the standard
// error is where it was afterwards.

#include "platform/stderr_capture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace mirelo {
namespace {

TEST(StderrCapture, printedWhileCapturing_comesBackAsLines) {
  StderrCapture capture;
  std::fprintf(stderr, "libtiff: Warning, one\n\nlibpng error: two\r\nno line end");
  EXPECT_EQ(capture.Stop(), (std::vector<std::string>{"libtiff: Warning, one", "libpng error: two", "no line end"}));
  EXPECT_EQ(capture.Stop(), std::vector<std::string>{});
}

TEST(StderrCapture, nested_eachGetsWhatWasPrintedInItsTime) {
  StderrCapture outer;
  std::fprintf(stderr, "outer 1\n");
  {
    StderrCapture inner;
    std::fprintf(stderr, "inner\n");
    EXPECT_EQ(inner.Stop(), std::vector<std::string>{"inner"});
  }
  std::fprintf(stderr, "outer 2\n");
  EXPECT_EQ(outer.Stop(), (std::vector<std::string>{"outer 1", "outer 2"}));
}

}  // namespace
}  // namespace mirelo
