#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "files/FileError.h"

namespace tl {

// Writes `bytes` to a new temporary file in the target's folder and renames
// it over `path` only when every byte is on disk, so a failed or interrupted
// write never destroys the file that was there before. A new file gets the
// usual permissions (0666 less the umask), a replaced one keeps its own.
FileStatus writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes);

// The same for a writer that takes a path (such as the platform's picture
// save): `write` fills the temporary file and says whether it succeeded.
FileStatus writeThroughTemporary(const std::string& path, const std::function<bool(const std::string&)>& write);

// Reads a whole file of at most `limit` bytes.
FileStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit);

}  // namespace tl
