#pragma once
#include <string>
#include <vector>

#include "cli/CliConverter.h"
#include "cli/ConvertJob.h"

namespace tl {

// The output name of one batch input: the input's name without its
// extension plus the settings' kind, in `outDir`, or beside the input when
// `outDir` is empty.
std::string batchOutputPath(const std::string& input, const std::string& outDir, const std::string& kind);

// Converts every input as `convert` would, on every core of the machine.
// A failing input prints its one line on `err` and the others go on; a
// progress line is kept on `err` when it is a terminal. True when every
// input was converted.
bool runBatch(const std::vector<std::string>& inputs, const std::string& outDir, const ConvertSettings& settings,
              CliStreams streams);

}  // namespace tl
