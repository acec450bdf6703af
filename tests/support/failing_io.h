#pragma once

// Arming the failing disk of tests/app/failing_io_shim.cpp from a test program that runs with it
// preloaded (LD_PRELOAD, as ctest runs the programs that use it).

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <string>

namespace mirelo::testing_support {

enum FailingOp : int { kFailWrite = 1, kFailSync = 2, kFailRename = 4 };

class FailingIo {
 public:
  // False when the shim is not preloaded: the tests that need it skip.
  static bool Loaded() { return Under() != nullptr; }
  // `ops` on files under the absolute folder `dir` fail with `error`.
  static void FailUnder(const std::string& dir, int ops, int error) { Under()(dir.c_str(), ops, error); }
  // `ops` on exactly `path` fail with `error`: one file, or a folder's own sync.
  static void FailExactly(const std::string& path, int ops, int error) { Exactly()(path.c_str(), ops, error); }
  // Disarms; gives how many calls failed since it was armed.
  static int Disarm() { return Under()(nullptr, 0, 0); }

 private:
  using ArmFn = int (*)(const char* path, int ops, int error);
#ifdef _WIN32
  // Nothing is preloaded on Windows.
  static ArmFn Under() { return nullptr; }
  static ArmFn Exactly() { return nullptr; }
#else
  static ArmFn Under() { return reinterpret_cast<ArmFn>(::dlsym(RTLD_DEFAULT, "mirelo_failing_io_arm")); }
  static ArmFn Exactly() { return reinterpret_cast<ArmFn>(::dlsym(RTLD_DEFAULT, "mirelo_failing_io_arm_path")); }
#endif
};

}  // namespace mirelo::testing_support
