// Runs a fuzz target once over each file it is given (or each file of the folders it is given), so the
// seed corpus and every crash file found so far are regression cases of the normal build. A folder that
// does not exist is passed over; running no file at all is a failure, so a lost corpus cannot pass.
//   fuzz_replay_TARGET [--seeds-reaching PERCENT] SEEDS [MORE...]
// With --seeds-reaching, at least PERCENT % of the files of SEEDS (the first folder or file) must get past
// the target's input checks (mirelo::fuzz::Reached()); seeds that only exercise refusals fail the replay,
// as when their layout falls behind the target's.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Defined by the targets that set something up once (the picture target's application object).
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
  int first = 1;
  int seedsReaching = 0;
  if (argc > 2 && std::string(argv[1]) == "--seeds-reaching") {
    seedsReaching = std::stoi(argv[2]);
    first = 3;
  }
  std::vector<fs::path> files;
  std::size_t seedCount = 0;
  for (int i = first; i < argc; ++i) {
    const fs::path arg = argv[i];
    if (fs::is_directory(arg)) {
      for (const fs::directory_entry& e : fs::directory_iterator(arg)) {
        if (e.is_regular_file()) files.push_back(e.path());
      }
    } else if (fs::is_regular_file(arg)) {
      files.push_back(arg);
    } else {
      std::printf("no such file or folder, passed over: %s\n", arg.c_str());
    }
    if (i == first) {
      std::sort(files.begin(), files.end());
      seedCount = files.size();
    }
  }
  std::sort(files.begin() + static_cast<std::ptrdiff_t>(seedCount), files.end());

  std::size_t seedsReached = 0;
  for (std::size_t f = 0; f < files.size(); ++f) {
    const fs::path& file = files[f];
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) {
      std::printf("cannot read %s\n", file.c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)", file.c_str(), bytes.size());
    std::fflush(stdout);
    // A copy of exactly the file's size, so a read past its end is seen by the sanitizers.
    std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
    const std::size_t before = mirelo::fuzz::gReached;
    LLVMFuzzerTestOneInput(data.data(), data.size());
    const bool reached = mirelo::fuzz::gReached != before;
    if (reached && f < seedCount) ++seedsReached;
    std::printf("%s\n", reached ? "" : " refused by the input checks");
  }
  std::printf("replayed %zu files; %zu of the %zu seeds got past the input checks\n", files.size(), seedsReached,
              seedCount);
  if (files.empty()) return 1;
  if (seedsReached * 100 < seedCount * static_cast<std::size_t>(seedsReaching)) {
    std::printf("fewer than %d %% of the seeds reach the code under test: do they still match the target's input?\n",
                seedsReaching);
    return 1;
  }
  return 0;
}
