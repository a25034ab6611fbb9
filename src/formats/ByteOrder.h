#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tl {

// Little-endian fields as icon, cursor and bitmap files store them.

inline void putU16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}
inline void setU16(std::vector<uint8_t>& buf, std::size_t at, uint32_t v) {
    buf.at(at) = static_cast<uint8_t>(v & 0xFF);
    buf.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}
inline void setU32(std::vector<uint8_t>& buf, std::size_t at, uint32_t v) {
    setU16(buf, at, v & 0xFFFF);
    setU16(buf, at + 2, v >> 16);
}

// Reads from a byte range that the caller has already checked to hold the field.
inline uint16_t getU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t getU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
inline int32_t getI32(const uint8_t* p) { return static_cast<int32_t>(getU32(p)); }

}  // namespace tl
