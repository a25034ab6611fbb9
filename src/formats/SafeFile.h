#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formats/FileError.h"

namespace tl {

// Writes `bytes` to a new temporary file in the target's folder and renames
// it over `path` only when every byte is on disk, so a failed or interrupted
// write never destroys the file that was there before. A new file gets the
// usual permissions (0666 less the umask), a replaced one keeps its own.
//
// `sync` waits until the bytes are on the disk before the rename, so that
// even a power cut leaves the old file or the new one: the editor's saves
// do. The converter, like other command-line tools, leaves that to the
// file system (the rename still never shows a half-written file).
enum class SyncToDisk { Yes, No };
FileStatus writeFileSafely(const std::string& path, const std::vector<uint8_t>& bytes,
                           SyncToDisk sync = SyncToDisk::Yes);

// The file `path` names with its symbolic links followed to their end (at
// most 40), so that a save through a link replaces the file the link leads
// to and the link stays; `path` itself when it is no link.
std::string fileBehindLinks(const std::string& path);

// Reads a whole regular file of at most `limit` bytes. Anything else (a
// folder, a FIFO, a device) is refused without blocking; a symbolic link is
// followed to its target.
FileStatus readWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::size_t limit);

// The first `count` bytes of a regular file (fewer when it is shorter); an
// empty result for anything that is not a readable regular file.
std::vector<uint8_t> readFileHead(const std::string& path, std::size_t count);

}  // namespace tl
