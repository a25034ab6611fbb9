#pragma once
#include <string>
#include <vector>

#include "core/VbText.h"

namespace tl {

// The file-name part of a path: everything after the last "/"; empty when
// the path holds no "/".
std::string fileNamePart(const std::string& path);

// The path as the file system spells it: each component is resolved against
// its folder's listing, taking the exact name when it exists, else the one
// entry that matches without regard to case. Components that cannot be
// resolved are kept as given.
std::string LongFileName(const std::string& path);

// The file named on the command line (arguments after the program name):
// none -> empty; "/open PATH" (one argument or two) -> PATH; one argument ->
// that path with a pair of enclosing double quotes removed.
std::string commandLinePath(const std::vector<std::string>& args);


}  // namespace tl
