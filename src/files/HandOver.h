#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tl {

// The files a second start of the editor hands to the one that runs, over a
// local socket of the runtime folder. A message is "TLOPEN", a four-byte
// big-endian length, then that many bytes: each path followed by a NUL.
// Only absolute paths travel: the two programs need not share a folder.
// The running editor answers HandOverTaken once it has taken the files.
inline constexpr const char* HandOverSocketName = "tesselink.socket";
inline constexpr std::size_t HandOverLimit = 64 * 1024;  // the longest message either side accepts
inline constexpr const char* HandOverTaken = "OK\n";

// The message for these paths; empty when a path is not absolute, holds a
// NUL, or the message would exceed HandOverLimit.
std::string encodeHandOver(const std::vector<std::string>& paths);

struct HandOverRead {
    enum class State { Incomplete, Complete, Refused } state = State::Incomplete;
    std::vector<std::string> paths;  // when Complete
};

// Reads the bytes received so far: Incomplete until the whole message is
// there, Refused as soon as they cannot be one (another header, a length
// over HandOverLimit, a path that is empty or not absolute, bytes after it).
HandOverRead decodeHandOver(const std::string& received);

}  // namespace tl
