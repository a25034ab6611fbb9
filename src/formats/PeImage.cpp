/*
 * Checks the headers of a PE file once, in parse, and keeps two lists from them: the data
 * directories and the sections. Later lookups use only these lists: sectionOf finds the section
 * whose file data covers an RVA, and `at` and `from` turn the distance into that section into a
 * file offset. The spans they return point into the bytes given to parse, so those bytes must
 * outlive both the PeImage and its spans.
 */
#include "formats/PeImage.h"

#include <algorithm>

namespace tl {

namespace {

constexpr uint32_t DosLfanewOffset = 0x3C;
constexpr uint32_t CoffHeaderSize = 20;
constexpr uint32_t SectionHeaderSize = 40;
constexpr uint16_t Pe32Magic = 0x10B;
constexpr uint16_t Pe32PlusMagic = 0x20B;
// Where NumberOfRvaAndSizes and the data directories sit in the optional
// header of each kind.
constexpr uint32_t Pe32DirectoryCount = 92;
constexpr uint32_t Pe32PlusDirectoryCount = 108;
constexpr uint32_t DataDirectorySize = 8;
// The loader reads no more than 16 directories; more are ignored.
constexpr uint32_t MaxDataDirectories = 16;

}  // namespace

std::optional<PeImage> PeImage::parse(std::span<const uint8_t> bytes) {
    const ByteView file(bytes);
    if (!file.has(0, DosLfanewOffset + 4) || file.u8(0) != 'M' || file.u8(1) != 'Z') return std::nullopt;
    // This offset comes from the file and can be as high as 0xFFFFFFFF. Held in 64 bits, it lets
    // pe + 4 and the sums built on it grow past 2^32 instead of wrapping to a small offset that
    // `has` would accept.
    const uint64_t pe = file.u32(DosLfanewOffset);
    if (!file.has(pe, 4 + CoffHeaderSize) || file.u32(pe) != 0x00004550) return std::nullopt;

    const uint64_t coff = pe + 4;
    const uint16_t sectionCount = file.u16(coff + 2);
    const uint16_t optionalSize = file.u16(coff + 16);
    const uint64_t optional = coff + CoffHeaderSize;
    if (!file.has(optional, optionalSize) || optionalSize < 2) return std::nullopt;

    PeImage image;
    image.file_ = file;
    const uint16_t magic = file.u16(optional);
    if (magic != Pe32Magic && magic != Pe32PlusMagic) return std::nullopt;
    image.is64_ = magic == Pe32PlusMagic;
    const uint32_t countAt = image.is64_ ? Pe32PlusDirectoryCount : Pe32DirectoryCount;
    // A header that ends before the count leaves the list empty, and directory() then answers with
    // zeros.
    if (optionalSize >= countAt + 4) {
        // Only the directories that the optional header really holds count.
        const uint32_t stated = std::min(file.u32(optional + countAt), MaxDataDirectories);
        // For example, a PE32 optional header of 120 bytes has room for (120 - 92 - 4) / 8 = 3
        // directories, whatever count it states.
        const uint32_t room = (optionalSize - countAt - 4) / DataDirectorySize;
        const uint32_t count = std::min(stated, room);
        for (uint32_t i = 0; i < count; ++i) {
            const uint64_t at = optional + countAt + 4 + uint64_t{i} * DataDirectorySize;
            image.directories_.push_back({file.u32(at), file.u32(at + 4)});
        }
    }

    // The section table starts where the stated header size ends, which need not be where the
    // directories end.
    const uint64_t table = optional + optionalSize;
    if (!file.has(table, uint64_t{sectionCount} * SectionHeaderSize)) return std::nullopt;
    image.sections_.reserve(sectionCount);
    for (uint32_t i = 0; i < sectionCount; ++i) {
        const uint64_t at = table + uint64_t{i} * SectionHeaderSize;
        Section s;
        s.virtualAddress = file.u32(at + 12);
        s.rawOffset = file.u32(at + 20);
        // In a file of 1000 bytes, a section at raw offset 900 that states 512 bytes keeps 100.
        // The offset is tested first because the subtraction would wrap for a section that starts
        // past the end.
        const uint32_t rawSize = file.u32(at + 16);
        // Only the part of the section's data that the file really holds.
        s.rawSize = s.rawOffset >= file.size()
                        ? 0
                        : static_cast<uint32_t>(std::min<uint64_t>(rawSize, file.size() - s.rawOffset));
        image.sections_.push_back(s);
    }
    return image;
}

PeImage::DataDirectory PeImage::directory(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= directories_.size()) return {};
    return directories_[static_cast<std::size_t>(index)];
}

// The limit is the clipped file size, so an address in memory that has no bytes in the file
// belongs to no section: with virtualAddress 0x1000 and rawSize 0x200, 0x11FF is found and 0x1200
// is not. Where sections overlap, the first listed wins.
const PeImage::Section* PeImage::sectionOf(uint32_t rva) const {
    for (const Section& s : sections_) {
        if (rva >= s.virtualAddress && rva - s.virtualAddress < s.rawSize) return &s;
    }
    return nullptr;
}

std::optional<std::span<const uint8_t>> PeImage::at(uint32_t rva, uint32_t length) const {
    const Section* s = sectionOf(rva);
    if (!s) return std::nullopt;
    const uint32_t into = rva - s->virtualAddress;
    // sectionOf guarantees into < rawSize, so this subtraction cannot wrap, while into + length
    // could.
    if (length > s->rawSize - into) return std::nullopt;
    return file_.slice(uint64_t{s->rawOffset} + into, length);
}

std::optional<std::span<const uint8_t>> PeImage::from(uint32_t rva) const {
    const Section* s = sectionOf(rva);
    if (!s) return std::nullopt;
    const uint32_t into = rva - s->virtualAddress;
    return file_.slice(uint64_t{s->rawOffset} + into, s->rawSize - into);
}

bool isPeImage(std::span<const uint8_t> file) { return PeImage::parse(file).has_value(); }

}  // namespace tl
