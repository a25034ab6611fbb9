#include "files/HotSpotChoice.h"

#include <cmath>
#include <cstdlib>

#include "formats/ByteOrder.h"
#include "formats/IconReader.h"
#include "formats/SafeFile.h"
#include "formats/WriteIconMod.h"
#include "shell/EditorServices.h"
#include "files/FileSave.h"

namespace tl {

namespace {

// The numeric value of a text as the read-outs hold it (" 12"); 0 when there is none.
int textValue(const std::string& text) { return static_cast<int>(std::lround(std::strtod(text.c_str(), nullptr))); }

std::string readoutText(int v) { return (v >= 0 ? " " : "") + std::to_string(v); }

}  // namespace

HotSpotChoice::HotSpotChoice(EditorServices& services, std::string cursorTargetPath, bool& saveDialogCancelled)
    : CursorTargetPath(std::move(cursorTargetPath)), services_(services), saveDialogCancelled_(saveDialogCancelled) {}

void HotSpotChoice::reportError(int number, const std::string& description) { services_.showError(number, description); }

void HotSpotChoice::load() {
    TestAreaDrawing = false;
    HotSpotChosen = false;
    std::vector<uint8_t> bytes;
    const std::string path = FileSave::tempIconPath(services_.platform);
    if (FileStatus failed = readWholeFile(path, bytes, MaxIconFileBytes)) {
        reportError(failed->number, failed->description);
        return;
    }
    const IconFileResult icon = readIconBytes(bytes);
    if (!icon || icon.value->entries.front().imageOffset != IconLayout::DirectoryBytes) {
        reportError(FileErrorNumber::InvalidPicture,
                    "Invalid picture (" + path + ": " + (icon ? "the image does not follow the directory" : icon.error) + ")");
        return;
    }
    header_.assign(bytes.begin(), bytes.begin() + IconLayout::DirectoryBytes);
    const auto size = static_cast<std::ptrdiff_t>(icon.value->entries.front().bytesInRes);
    image_.assign(bytes.begin() + IconLayout::DirectoryBytes, bytes.begin() + IconLayout::DirectoryBytes + size);
    icon_ = icon.value->chosen.image;
}

void HotSpotChoice::startAt(int x, int y) {
    if (header_.empty() || x < 0 || y < 0 || x >= icon_.width || y >= icon_.height) return;
    pointOverIcon(x, y);
    // The test area's pointer is the icon's picture, as the cursor will hold it.
    cursor_ = icon_;
    cursorHotX_ = x;
    cursorHotY_ = y;
    HotSpotChosen = true;
    written_ = false;
}

bool HotSpotChoice::keepChosenHotSpot() {
    if (!HotSpotChosen) return false;
    return written_ || writeCursor(cursorHotX_, cursorHotY_);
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
    if (header_.empty()) {
        load();  // names the error again
        return;
    }
    writeCursor(textValue(txtX), textValue(txtY));
}

bool HotSpotChoice::writeCursor(int x, int y) {
    std::vector<uint8_t> cursor = header_;
    setU16(cursor, 2, IconLayout::TypeCursor);
    setU16(cursor, 10, static_cast<uint32_t>(x) & 0xFFFF);
    setU16(cursor, 12, static_cast<uint32_t>(y) & 0xFFFF);
    cursor.insert(cursor.end(), image_.begin(), image_.end());
    if (FileStatus failed = writeFileSafely(CursorTargetPath, cursor)) {
        reportError(failed->number, failed->description);
        return false;
    }
    services_.platform.yieldOnce();
    const IconFileResult written = readIconFile(CursorTargetPath);
    if (written) {
        cursor_ = written.value->chosen.image;
        cursorHotX_ = written.value->hotSpotX;
        cursorHotY_ = written.value->hotSpotY;
    }
    services_.platform.yieldOnce();
    HotSpotChosen = written_ = true;
    return true;
}

bool HotSpotChoice::confirm() {
    if (HotSpotChosen) return keepChosenHotSpot();
    services_.platform.messageBox(services_.messages.message(Msg::SetHotSpotFirst), MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
    return false;
}

void HotSpotChoice::cancel() { saveDialogCancelled_ = true; }

}  // namespace tl
