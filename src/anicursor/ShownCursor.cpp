#include "anicursor/ShownCursor.h"

#include "formats/AniReader.h"
#include "formats/SafeFile.h"

namespace tl {

std::optional<AnimatedCursor> readShownCursor(const std::string& path, FileError& error) {
    std::vector<uint8_t> bytes;
    if (FileStatus failed = readWholeFile(path, bytes, MaxAniFileBytes)) {
        error = *failed;
        return std::nullopt;
    }
    AnimatedCursorResult read = readCursorBytes(bytes);
    if (!read) {
        error = {FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + read.error + ")", read.error};
        return std::nullopt;
    }
    return std::move(read.value);
}

std::string folderWithSlash(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace tl
