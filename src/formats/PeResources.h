#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tl {

// One image of an icon group (a GRPICONDIRENTRY): the directory fields of an
// icon image and the id of the RT_ICON resource that holds it.
struct IconGroupEntry {
    int width = 0;   // 1..256 (a stored 0 means 256)
    int height = 0;  // 1..256
    uint8_t colourCount = 0;
    uint8_t reserved = 0;
    uint16_t planes = 0;
    uint16_t bitCount = 0;
    uint32_t bytesInRes = 0;
    uint16_t id = 0;

    // Colour depth in bits: the bit count, else what the colour count implies.
    int depth() const;
    bool operator==(const IconGroupEntry&) const = default;
};

// The entries of an icon group resource (GRPICONDIR), or nothing when it is
// not one: reserved 0, type 1, and all `idCount` entries present.
std::optional<std::vector<IconGroupEntry>> parseIconGroup(std::span<const uint8_t> bytes);

// The index of the image that best fits a `size` x `size` icon: the exact
// size first, then the closest size; at the same distance the deepest
// colour, then the larger image, then the first listed. -1 for no entries.
int bestIconEntry(const std::vector<IconGroupEntry>& entries, int size = 32);

// The icon a Windows program or library shows, taken from its resources.
struct PeIcon {
    std::string groupName;      // the group's name (UTF-8) when it is named
    uint16_t groupId = 0;       // the group's number when it is numbered
    uint16_t groupLanguage = 0; // the language of the group used
    IconGroupEntry entry;       // the chosen image's directory fields
    uint16_t iconLanguage = 0;  // the language of the RT_ICON used
    std::vector<uint8_t> data;  // the image: a BITMAPINFOHEADER DIB or a PNG
};

// The icon of a PE file: the first icon group (named groups before numbered
// ones, each in directory order), in the language `language`, else the
// neutral one, else the first listed; its image that best fits 32 x 32.
// Nothing when the bytes are not a PE image, have no icon, or are malformed
// anywhere on the way.
std::optional<PeIcon> findPeIcon(std::span<const uint8_t> file, uint16_t language);

// The same, from a resource section on its own (the bytes of ".rsrc", whose
// data entries address their data relative to `sectionRva`).
std::optional<PeIcon> findIconInResourceSection(std::span<const uint8_t> section, uint32_t sectionRva,
                                                uint16_t language);

// A one-image icon file (.ico) holding the chosen image, for the icon reader.
std::vector<uint8_t> iconFileOf(const PeIcon& icon);

}  // namespace tl
