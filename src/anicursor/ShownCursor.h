#pragma once
#include <optional>
#include <string>

#include "formats/AnimatedCursor.h"
#include "formats/FileError.h"

namespace tl {

// Reads a cursor, animated cursor or X cursor file (its size nearest 32
// pixels) to show it as the pointer. On
// failure `error` holds the numbered error for the box: the file's own
// (not found, no access) or "Invalid picture" with the reader's reason.
std::optional<AnimatedCursor> readShownCursor(const std::string& path, FileError& error);

// The folder part of a chosen path, up to and including its last "/"
// (empty when there is none), as the dialogs' folder settings keep it.
std::string folderWithSlash(const std::string& path);

}  // namespace tl
