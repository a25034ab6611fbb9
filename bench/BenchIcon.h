#pragma once
#include <filesystem>
#include <string>

#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"

namespace tl::bench {

// A 64 x 64 picture with a colour for every pixel: smooth gradients with
// a pattern over them, so neither the picture nor a copy of it packs small.
inline Image sampleIcon64() {
    Image img(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.set(x, y, rgb((x * 4 + (x * y) % 7) % 256, (y * 4 + (x ^ y) % 5) % 256, ((x + y) * 2) % 256));
    return img;
}

// The sample written as a 24-bit icon in the temporary folder; its path.
inline std::string sampleIconFile() {
    const std::string path = (std::filesystem::temp_directory_path() / "tesselink-bench-sample-64.ico").string();
    writeFileSafely(path, encodeIconImage(sampleIcon64(), rgb(197, 197, 197), 24));
    return path;
}

// The sample with soft alpha (clear outside a circle, fading towards its
// edge) as a 32-bit icon in the temporary folder; its path.
inline std::string sampleAlphaIconFile() {
    Image img = sampleIcon64();
    img.alpha.resize(img.pixels.size());
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            img.alpha[img.index(x, y)] = static_cast<uint8_t>(d2 >= 32 * 32 ? 0 : 255 - d2 * 255 / (32 * 32));
        }
    IconEntries icon;
    icon.entries.push_back(*makeIconEntry(img, NoColour, AlphaBitmapDepth).value);
    const std::string path = (std::filesystem::temp_directory_path() / "tesselink-bench-sample-64-alpha.ico").string();
    writeFileSafely(path, encodeIconEntries(icon));
    return path;
}

// The sample as the 64 of an icon whose other image is a 256 PNG (the
// sample scaled up, each pixel four times four, opaque); its path.
inline std::string sampleIconWith256File() {
    const Image small = sampleIcon64();
    Image large(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) large.set(x, y, small.at(x / 4, y / 4));
    large.alpha.assign(large.pixels.size(), 255);
    IconEntries icon;
    icon.entries.push_back(readIconEntries(encodeIconImage(small, rgb(197, 197, 197), 24)).value->entries.front());
    icon.entries.push_back(*makeIconEntry(large, NoColour, PngEntryDepth).value);
    const std::string path = (std::filesystem::temp_directory_path() / "tesselink-bench-sample-64-256.ico").string();
    writeFileSafely(path, encodeIconEntries(icon));
    return path;
}

}  // namespace tl::bench
