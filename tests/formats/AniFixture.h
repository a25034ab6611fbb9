#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "formats/ByteOrder.h"
#include "formats/WriteIconMod.h"

namespace tl::test {

// A cursor file as the editor writes it: the icon at `depth` with type 2 and
// the hot spot in the directory entry. 32 x 32 at 1 bit is 326 bytes.
inline std::vector<uint8_t> cursorFile(const Image& image, int hotX, int hotY, int depth = 1,
                                       Colour transparent = rgb(197, 197, 197)) {
    std::vector<uint8_t> bytes = encodeIconImage(image, transparent, depth);
    setU16(bytes, 2, 2);
    setU16(bytes, 10, static_cast<uint32_t>(hotX));
    setU16(bytes, 12, static_cast<uint32_t>(hotY));
    return bytes;
}

// Pieces of hand-made RIFF files, for the quirks other writers leave.
inline std::vector<uint8_t> u32s(std::initializer_list<uint32_t> values) {
    std::vector<uint8_t> out;
    for (uint32_t v : values) putU32(out, v);
    return out;
}

inline void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// A chunk: id, size, data and (unless left out) the pad byte of an odd size.
inline std::vector<uint8_t> chunk(const std::string& id, const std::vector<uint8_t>& data, bool pad = true) {
    std::vector<uint8_t> out(id.begin(), id.end());
    putU32(out, static_cast<uint32_t>(data.size()));
    append(out, data);
    if (pad && (data.size() & 1)) out.push_back(0);
    return out;
}

// A LIST of `type` holding `content`; its size field as given, else right.
inline std::vector<uint8_t> list(const std::string& type, const std::vector<uint8_t>& content, long size = -1) {
    std::vector<uint8_t> out{'L', 'I', 'S', 'T'};
    putU32(out, size >= 0 ? static_cast<uint32_t>(size) : static_cast<uint32_t>(content.size() + 4));
    out.insert(out.end(), type.begin(), type.end());
    append(out, content);
    return out;
}

// The "anih" chunk: frames, steps, rate and flags; width to planes zero.
inline std::vector<uint8_t> anih(uint32_t frames, uint32_t steps, uint32_t rate, uint32_t flags = 1) {
    return chunk("anih", u32s({36, frames, steps, 0, 0, 0, 0, rate, flags}));
}

// The whole file: "RIFF", its size (as given, else right), "ACON", the body.
inline std::vector<uint8_t> riff(const std::vector<uint8_t>& body, long size = -1) {
    std::vector<uint8_t> out{'R', 'I', 'F', 'F'};
    putU32(out, size >= 0 ? static_cast<uint32_t>(size) : static_cast<uint32_t>(body.size() + 4));
    out.insert(out.end(), {'A', 'C', 'O', 'N'});
    append(out, body);
    return out;
}

}  // namespace tl::test
