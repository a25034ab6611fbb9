#pragma once
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Image.h"
#include "formats/PngWriter.h"
#include "formats/SafeFile.h"

namespace tl::test {

// Writes a picture as an RGBA PNG file (alpha 255 where the picture has none).
inline bool writePngFile(const std::string& path, const Image& picture) {
    const std::vector<std::uint8_t> bytes = encodePng(picture);
    return !bytes.empty() && !writeFileSafely(path, bytes, SyncToDisk::No);
}

// PNG files built chunk by chunk, so that a test can state any field.
inline void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

inline void appendPngChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& data) {
    putBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), data.begin(), data.end());
    putBigEndian(png, static_cast<std::uint32_t>(crc32(0, png.data() + typeAt, static_cast<uInt>(4 + data.size()))));
}

inline std::vector<std::uint8_t> pngSignatureAndHeader(std::uint32_t width, std::uint32_t height, int depth,
                                                       int colourType, bool interlaced = false) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    putBigEndian(header, width);
    putBigEndian(header, height);
    header.insert(header.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                                 static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    appendPngChunk(png, "IHDR", header);
    return png;
}

inline std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& raw) {
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
    out.resize(size);
    return out;
}

// A 256 x 256 two-colour PNG whose text chunk claims 0x2D000025 bytes (about
// 720 MB) in a file of about a hundred: a reader that trusts the length
// reserves and clears that much before finding the data missing.
inline std::vector<std::uint8_t> pngClaimingAHugeTextChunk() {
    std::vector<std::uint8_t> png = pngSignatureAndHeader(256, 256, 1, 3);
    appendPngChunk(png, "PLTE", {0xFF, 0, 0, 0xFF, 0xFF, 0xFF});
    putBigEndian(png, 0x2D000025);
    const std::string text = "tEXtdate:modify";
    png.insert(png.end(), text.begin(), text.end());
    appendPngChunk(png, "IEND", {});
    return png;
}

// An icon file holding `png` as its one image.
inline std::vector<std::uint8_t> iconHoldingPng(const std::vector<std::uint8_t>& png) {
    std::vector<std::uint8_t> icon = {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 32, 0};
    for (std::uint32_t v : {static_cast<std::uint32_t>(png.size()), 22u})
        for (int shift = 0; shift < 32; shift += 8) icon.push_back(static_cast<std::uint8_t>(v >> shift));
    icon.insert(icon.end(), png.begin(), png.end());
    return icon;
}

}  // namespace tl::test
