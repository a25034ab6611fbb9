#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tl {

// The converter's animated-cursor commands. They throw CliFailure for bad
// input and UsageError for wrong usage (cli/ConvertJob.h).

// `ani OUTPUT.ani FRAME.cur [FRAME.cur ...] [--interval MS | --rate N]`: the
// animated cursor the builder writes for these frames. --interval is in
// milliseconds, turned into sixtieths of a second as the builder does (10 ms,
// the default, gives 1); --rate stores N sixtieths as it is.
void writeAniCommand(const std::vector<std::string>& args);

// `info FILE.ani`: the frame, step and rate counts, then one line per step:
// its frame, its display time, and the frame's size and hot spot.
void describeAniFile(const std::string& path, const std::vector<uint8_t>& bytes, std::ostream& out);

}  // namespace tl
