/*
 * Reads a whole file into memory and turns it into the one cursor that plays as the pointer. The
 * bytes themselves, not the file's extension, decide between the X cursor reader and the reader
 * for the other cursor kinds. A failure at either stage fills `error` and gives no cursor.
 */
#include "anicursor/ShownCursor.h"

#include <algorithm>
#include <climits>

#include "formats/AniReader.h"
#include "formats/CursorSizes.h"
#include "formats/SafeFile.h"
#include "formats/XcursorReader.h"

namespace tl {

std::optional<AnimatedCursor> readShownCursor(const std::string& path, FileError& error) {
    std::vector<uint8_t> bytes;
    // The kind is known only after reading, so the larger of the two kinds' limits applies here.
    if (FileStatus failed = readWholeFile(path, bytes, std::max(MaxAniFileBytes, MaxXcursorFileBytes))) {
        error = *failed;
        return std::nullopt;
    }
    if (looksLikeXcursor(bytes)) {
        // An X cursor holds its animation at every size: the one nearest 32 plays.
        ReadResult<CursorSizes> sizes = readXcursorBytes(bytes, AnimationLimits);
        if (!sizes) {
            error = {FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + sizes.error + ")", sizes.error};
            return std::nullopt;
        }
        return *sizeNearest(*sizes.value, 32, INT_MAX);
    }
    AnimatedCursorResult read = readCursorBytes(bytes);
    if (!read) {
        error = {FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + read.error + ")", read.error};
        return std::nullopt;
    }
    return std::move(read.value);
}

// "/a/b.cur" gives "/a/", and "b.cur" gives an empty string.
std::string folderWithSlash(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace tl
