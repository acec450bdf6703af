#pragma once

// The console of a command-line program: its output is UTF-8 with \n line ends on both systems. Windows'
// consoles show the bytes in their own code page unless told otherwise, and its C runtime would write
// \r\n into a pipe or a file.

namespace mirelo {

void UseUtf8Console();

}  // namespace mirelo
