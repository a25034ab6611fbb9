#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tl {

// Little-endian reads over a byte range that never leave it. A read that does
// not fit gives 0; callers check `has` for every structure before they trust
// its fields.
class ByteView {
public:
    ByteView() = default;
    explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::span<const uint8_t> bytes() const { return bytes_; }
    bool has(uint64_t offset, uint64_t length) const {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    uint8_t u8(uint64_t offset) const { return has(offset, 1) ? bytes_[offset] : 0; }
    uint16_t u16(uint64_t offset) const {
        return has(offset, 2) ? static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8) : 0;
    }
    uint32_t u32(uint64_t offset) const {
        return has(offset, 4) ? static_cast<uint32_t>(u16(offset)) | static_cast<uint32_t>(u16(offset + 2)) << 16
                              : 0;
    }
    // The bytes [offset, offset + length), or nothing when they are not all here.
    std::optional<std::span<const uint8_t>> slice(uint64_t offset, uint64_t length) const {
        if (!has(offset, length)) return std::nullopt;
        return bytes_.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    std::span<const uint8_t> bytes_;
};

// The headers of a Windows program or library (PE32 or PE32+) and the map
// from its relative virtual addresses (RVAs) to the bytes of the file.
// Nothing is copied: the object refers to the bytes it was parsed from.
class PeImage {
public:
    struct Section {
        uint32_t virtualAddress = 0;
        uint32_t rawOffset = 0;
        uint32_t rawSize = 0;  // clipped to the file
    };
    struct DataDirectory {
        uint32_t rva = 0;
        uint32_t size = 0;
    };
    static constexpr int ResourceDirectory = 2;

    // The headers, when the bytes start as a PE image whose headers and
    // section table lie inside them; nothing otherwise.
    static std::optional<PeImage> parse(std::span<const uint8_t> file);

    bool is64() const { return is64_; }
    const std::vector<Section>& sections() const { return sections_; }
    // Entry `index` of the optional header's data directories; zeros when the
    // header has fewer entries.
    DataDirectory directory(int index) const;

    // The file bytes that hold [rva, rva + length), when the file data of one
    // section holds all of them.
    std::optional<std::span<const uint8_t>> at(uint32_t rva, uint32_t length) const;
    // The file bytes from `rva` to the end of its section's file data.
    std::optional<std::span<const uint8_t>> from(uint32_t rva) const;

private:
    const Section* sectionOf(uint32_t rva) const;

    ByteView file_;
    bool is64_ = false;
    std::vector<DataDirectory> directories_;
    std::vector<Section> sections_;
};

// True when the bytes start as a PE image (an "MZ" header whose e_lfanew
// leads to "PE\0\0" and readable headers).
bool isPeImage(std::span<const uint8_t> file);

}  // namespace tl
