/*
 * Splits an icon file of one image into its directory and image bytes, tracks the point chosen as
 * hot spot, and joins the bytes again as a cursor file. Pointing at the icon only writes the
 * coordinate texts; choosing reads them back, so they carry the position between the two calls. A
 * refused icon leaves header_ empty, and startAt and chooseHotSpotShown then do nothing.
 */
#include "files/HotSpotChoice.h"

#include <cmath>
#include <cstdlib>

#include "formats/ByteOrder.h"
#include "formats/IconReader.h"
#include "formats/WriteIconMod.h"
#include "shell/EditorServices.h"

namespace tl {

namespace {

// The numeric value of a text as the read-outs hold it (" 12"); 0 when there is none.
int textValue(const std::string& text) { return static_cast<int>(std::lround(std::strtod(text.c_str(), nullptr))); }

// The leading space stands where a minus sign would: 12 gives " 12", -3 gives "-3". strtod skips
// it on the way back.
std::string readoutText(int v) { return (v >= 0 ? " " : "") + std::to_string(v); }

// A coordinate as the cursor's 16-bit field holds it, and reads it back.
int asStored(int v) { return static_cast<int>(static_cast<uint32_t>(v) & 0xFFFF); }

}  // namespace

HotSpotChoice::HotSpotChoice(EditorServices& services, const std::vector<uint8_t>& icon) : services_(services) {
    const IconFileResult read = readIconBytes(icon);
    if (!read || read.value->entries.front().imageOffset != IconLayout::DirectoryBytes) {
        error_ = read ? "the image does not follow the directory" : read.error;
        return;
    }
    header_.assign(icon.begin(), icon.begin() + IconLayout::DirectoryBytes);
    const auto size = static_cast<std::ptrdiff_t>(read.value->entries.front().bytesInRes);
    image_.assign(icon.begin() + IconLayout::DirectoryBytes, icon.begin() + IconLayout::DirectoryBytes + size);
    icon_ = read.value->chosen.image;
}

void HotSpotChoice::startAt(int x, int y) {
    if (!valid() || x < 0 || y < 0 || x >= icon_.width || y >= icon_.height) return;
    pointOverIcon(x, y);
    cursor_ = icon_;
    hotSpot_ = {x, y};
    HotSpotChosen = true;
}

void HotSpotChoice::pointOverIcon(int x, int y) {
    txtX = readoutText(x);
    txtY = readoutText(y);
}

void HotSpotChoice::pointerOverWindow() {
    txtX.clear();
    txtY.clear();
}

void HotSpotChoice::chooseHotSpotShown() {
    if (!valid()) return;
    // The test area's pointer is the icon's picture, as the cursor will hold it.
    cursor_ = icon_;
    // Empty texts, as pointerOverWindow leaves them, count as 0; a text of "-1" would be stored as
    // 65535.
    hotSpot_ = {asStored(textValue(txtX)), asStored(textValue(txtY))};
    HotSpotChosen = true;
}

std::vector<uint8_t> HotSpotChoice::cursorFile(HotSpot spot) const {
    std::vector<uint8_t> cursor = header_;
    setU16(cursor, 2, IconLayout::TypeCursor);
    // Offsets 10 and 12 hold planes and bit count in an icon's entry; a cursor's entry has the hot
    // spot there, so both are overwritten.
    setU16(cursor, 10, static_cast<uint32_t>(spot.x) & 0xFFFF);
    setU16(cursor, 12, static_cast<uint32_t>(spot.y) & 0xFFFF);
    cursor.insert(cursor.end(), image_.begin(), image_.end());
    return cursor;
}

std::optional<HotSpot> HotSpotChoice::confirm() {
    if (HotSpotChosen) return hotSpot_;
    services_.platform.messageBox(services_.messages.message(Msg::SetHotSpotFirst), MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
    return std::nullopt;
}

}  // namespace tl
