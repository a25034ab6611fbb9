#pragma once
#include <string>
#include <vector>

namespace tl {

// The converter's X cursor commands. They throw CliFailure for bad input and
// UsageError for wrong usage (cli/ConvertJob.h).

// `--sizes 24,32,48`: sizes, each 1 to `largest`; throws UsageError.
inline constexpr int MaxXcursorSize = 512;
std::vector<int> parseCursorSizes(const std::string& text, int largest = MaxXcursorSize);

// `xcursor INPUT OUTPUT [--sizes LIST]`: a cursor or animated cursor as an X
// cursor file with every size it holds, and the listed sizes it lacks scaled
// from the nearest larger one.
void writeXcursorCommand(const std::vector<std::string>& args);

// `convert X OUTPUT.cur|OUTPUT.ani`: an X cursor file in Windows form, as
// convertXcursor makes it (formats/XcursorConversion.h).
void convertXcursorFile(const std::string& input, const std::vector<uint8_t>& bytes, const std::string& output);

}  // namespace tl
