#pragma once

// The console of a command-line program: its output is UTF-8 on both systems. Windows' consoles show
// the bytes in their own code page unless told otherwise.

namespace mirelo {

void UseUtf8Console();

}  // namespace mirelo
