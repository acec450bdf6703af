#pragma once

// The video side of convert: a video in, its frames and a description out (see convert's help).

#include "cli/cli_common.h"
#include "document/picture_convert.h"

namespace mirelo::cli {

// Whether the command line asks for a video's frames: --frames, or an input named as a video file (an
// animated WebP is one only with --frames).
bool IsVideoConversion(const ParsedArgs& args);

// The help's part on videos: a paragraph and its options, after convert's own.
QString VideoHelp();

// Runs it, with the conversion settings the command line gave (the fit box among them, when given).
int ConvertVideo(const ParsedArgs& args, ConvertSettings settings, Io io);

}  // namespace mirelo::cli
