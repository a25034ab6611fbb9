/*
 * Lays out a whole bitmap file in one zero-filled buffer, writing header fields at fixed offsets
 * and then the pixel rows, so whatever is not written stays zero.
 */
#include "formats/BmpWriter.h"

#include "formats/ByteOrder.h"

namespace tl {

std::vector<std::uint8_t> encodeBmp24(const Image& picture) {
    constexpr std::uint32_t FileHeaderBytes = 14, InfoHeaderBytes = 40;
    constexpr std::uint32_t DotsPerMetre = 3780;  // 96 dots per inch
    // Rounds the row's bytes up to a multiple of four: a width of 5 needs 15 bytes and gets (15 +
    // 3) / 4 * 4 = 16. The spare byte keeps the zero the buffer was made with.
    const std::uint32_t stride = ((static_cast<std::uint32_t>(picture.width) * 3 + 3) / 4) * 4;
    const std::uint32_t imageBytes = stride * static_cast<std::uint32_t>(picture.height);
    const std::uint32_t offset = FileHeaderBytes + InfoHeaderBytes;
    std::vector<std::uint8_t> out(offset + imageBytes, 0);
    out[0] = 'B';
    out[1] = 'M';
    setU32(out, 2, offset + imageBytes);
    setU32(out, 10, offset);
    setU32(out, 14, InfoHeaderBytes);
    setU32(out, 18, static_cast<std::uint32_t>(picture.width));
    setU32(out, 22, static_cast<std::uint32_t>(picture.height));
    setU16(out, 26, 1);   // planes
    setU16(out, 28, 24);  // bits per pixel
    setU32(out, 34, imageBytes);
    setU32(out, 38, DotsPerMetre);
    setU32(out, 42, DotsPerMetre);
    for (int y = 0; y < picture.height; ++y) {
        // Picture row 0 lands in the last stored row, because a positive height in the info header
        // means bottom-up order.
        std::uint8_t* row = out.data() + offset + stride * static_cast<std::uint32_t>(picture.height - 1 - y);
        for (int x = 0; x < picture.width; ++x) {
            const Colour c = picture.pixels[picture.index(x, y)];
            row[x * 3] = static_cast<std::uint8_t>(blueOf(c));
            row[x * 3 + 1] = static_cast<std::uint8_t>(greenOf(c));
            row[x * 3 + 2] = static_cast<std::uint8_t>(redOf(c));
        }
    }
    return out;
}

}  // namespace tl
