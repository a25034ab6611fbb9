#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "files/FileError.h"

namespace tl {

// Writes `bytes` to a new temporary file in the target's folder and renames
// it over `path` only when every byte is on disk, so a failed or interrupted
// write never destroys the file that was there before. A new file gets the
// usual permissions (0666 less the umask), a replaced one keeps its own.
FileStatus writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);

// Reads a whole file of at most `limit` bytes.
FileStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit);

}  // namespace tl
