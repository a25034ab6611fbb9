#pragma once
#include <string>

#include "core/Image.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"

namespace tl::test {

// Writes a picture as an RGBA PNG file (alpha 255 where the picture has none).
inline bool writePngFile(const std::string& path, const Image& picture) {
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    return !bytes.empty() && !writeFileSafely(path, bytes, SyncToDisk::No);
}

}  // namespace tl::test
