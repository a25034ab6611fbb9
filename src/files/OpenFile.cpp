#include "files/OpenFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/Draw.h"
#include "formats/AniReader.h"
#include "formats/IconEntries.h"
#include "formats/IconReader.h"
#include "formats/AlphaImageEdit.h"
#include "formats/PalettedImageEdit.h"
#include "formats/PictureFile.h"
#include "formats/SafeFile.h"
#include "files/KeptImageCodec.h"
#include "formats/XcursorReader.h"
#include "shell/RememberedDialog.h"
#include "shell/EditorServices.h"
#include "core/PathNames.h"
#include "import/PictureImport.h"
#include "files/ExtractIcon.h"
#include "files/FileCommands.h"
#include "files/IconImages.h"
#include "files/KeptImageCodec.h"
#include "files/ThemeSheet.h"
#include "files/XcursorImages.h"
#include "formats/CursorThemeFolder.h"
#include "shell/DocumentTitle.h"
#include "shell/Document.h"

namespace tl {

namespace {

constexpr int MaxSide = 64;

bool isIconHeader(const std::vector<uint8_t>& h) {
    return h.size() >= 6 && h[0] == 0 && h[1] == 0 && (h[2] == 1 || h[2] == 2) && h[3] == 0;
}

bool isBitmapHeader(const std::vector<uint8_t>& h) { return h.size() >= 26 && h[0] == 'B' && h[1] == 'M'; }

int32_t int32At(const std::vector<uint8_t>& h, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(h[at]) | static_cast<uint32_t>(h[at + 1]) << 8 |
                                static_cast<uint32_t>(h[at + 2]) << 16 | static_cast<uint32_t>(h[at + 3]) << 24);
}

int16_t int16At(const std::vector<uint8_t>& h, size_t at) {
    return static_cast<int16_t>(static_cast<uint16_t>(h[at] | h[at + 1] << 8));
}

int limited(int side) { return side > MaxSide ? MaxSide : side; }

}  // namespace

bool OpenFile::isPictureName(const std::string& name) {
    const std::string tail = lowerTail(name, 3);
    for (const char* t : {"ico", "cur", "bmp", "jpg", "peg", "gif", "wmf", "png"})
        if (tail == t) return true;
    return false;
}

bool OpenFile::opensAsPicture(const std::string& name) {
    return isPictureName(name) || looksLikeXcursor(readFileHead(name, 4)) || isCursorTheme(name);
}

bool OpenFile::isCursorTheme(const std::string& name) { return cursorThemeFolderOf(name).has_value(); }

bool OpenFile::ReadIconSize(const std::string& name, std::string& error) {
    const std::vector<uint8_t>& head = head_;
    int width = 32, height = 32;
    // Icons take the size of the entry they were drawn from, which is the
    // first for single-image files.
    const bool iconEntryFits = iconEntryWidth_ >= 1 && iconEntryWidth_ <= MaxSide && iconEntryHeight_ >= 1 &&
                               iconEntryHeight_ <= MaxSide;
    if (isIconHeader(head) && iconEntryFits) {
        width = iconEntryWidth_;
        height = iconEntryHeight_;
    } else if (isIconHeader(head) || (!looksLikeXcursor(head) && (upperTail(name, 3) == "ICO" || upperTail(name, 3) == "CUR"))) {
        // 32 x 32 when the directory gives no usable size.
    } else if (isBitmapHeader(head)) {
        // The info header follows the 14-byte file header; the old 12-byte
        // core header keeps 16-bit sizes.
        const bool coreHeader = int32At(head, 14) == 12;
        width = coreHeader ? int16At(head, 18) : int32At(head, 18);
        const int32_t rawHeight = coreHeader ? int16At(head, 20) : int32At(head, 22);
        height = rawHeight == INT32_MIN ? 0 : std::abs(rawHeight);
        if (width < 1 || height < 1) {
            error = "Invalid picture: the bitmap's width or height is below 1";
            return false;
        }
        width = limited(width);
        height = limited(height);
    } else {
        // Pictures without an icon or bitmap header take their own size.
        if (pictureWidth_ < 1 || pictureHeight_ < 1) {
            error = "Invalid picture: the picture has no pixels";
            return false;
        }
        width = limited(pictureWidth_);
        height = limited(pictureHeight_);
    }
    services_.doc.IconWidth = static_cast<int16_t>(width);
    services_.doc.IconHeight = static_cast<int16_t>(height);
    return true;
}

std::optional<Image> OpenFile::loadPicture(const std::string& name, Colour background, std::string& error) {
    pictureWidth_ = pictureHeight_ = 0;
    iconEntryWidth_ = iconEntryHeight_ = 0;
    loadedImages_ = {};
    cursorHotSpot_.reset();
    // The whole file is read once; what follows works on its bytes.
    std::vector<uint8_t> bytes;
    const FileStatus unread = readWholeFile(name, bytes, std::max(MaxIconFileBytes, MaxPictureFileBytes));
    head_ = unread ? readFileHead(name, 30)
                   : std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(30, bytes.size())));
    const std::vector<uint8_t>& head = head_;
    if (head.empty()) {
        std::error_code ec;
        error = std::filesystem::exists(name, ec) ? "Invalid picture: " + fileNamePart(name) + " is empty or not a file"
                                                  : "File not found: " + name;
        return std::nullopt;
    }
    if (looksLikeXcursor(head)) return loadXcursor(name, background, error);
    if (isIconHeader(head)) {
        if (unread || bytes.size() > MaxIconFileBytes) {
            error = "Invalid picture: " + (unread ? unread->reason : std::string("the file is too large"));
            return std::nullopt;
        }
        const IconFileResult icon = readIconBytes(bytes);
        if (!icon) {
            error = "Invalid picture: " + icon.error;
            return std::nullopt;
        }
        if (icon.value->entries.size() > 1) {
            if (!keepImages(bytes, icon.value->chosenEntry, error)) return std::nullopt;
        } else if (std::string unkept; !keepImages(bytes, icon.value->chosenEntry, unkept)) {
            loadedImages_ = {};  // a lone image the list cannot hold opens as before
        }
        const IconDirEntry& entry = icon.value->entries[icon.value->chosenEntry];
        iconEntryWidth_ = entry.width;
        iconEntryHeight_ = entry.height;
        if (icon.value->isCursor()) cursorHotSpot_ = std::make_pair(icon.value->hotSpotX, icon.value->hotSpotY);
        const IconImage& chosen = icon.value->chosen;
        return gridPicture(chosen, chosen.image.width, chosen.image.height, background);
    }
    PictureResult picture = unread ? PictureResult::failure(unread->reason) : readPictureBytes(bytes, LargestPicture);
    if (!picture) {
        error = "Invalid picture: " + fileNamePart(name) + ": " + picture.error;
        return std::nullopt;
    }
    pictureWidth_ = picture.value->width;
    pictureHeight_ = picture.value->height;
    return drawIconOver(*picture.value, background);
}

bool OpenFile::keepImages(const std::vector<uint8_t>& bytes, std::size_t chosenEntry, std::string& error) {
    IconEntriesResult read = readIconEntries(bytes);
    if (!read) {
        error = "Invalid picture: " + read.error;
        return false;
    }
    const std::vector<IconEntry>& entries = read.value->entries;
    const auto shown = std::find_if(entries.begin(), entries.end(),
                                    [&](const IconEntry& e) { return e.directoryIndex == chosenEntry; });
    // Save replaces the shown image; one whose data cannot be kept apart
    // from the others would take them with it.
    if (shown == entries.end()) {
        error = "Invalid picture: the image shown overlaps the directory or another image";
        return false;
    }
    // A file of one image is kept as a list of one when Save must keep the
    // image's form: its alpha, or its own colour table.
    const bool keepsForm = shown->width <= MaxSide && shown->height <= MaxSide &&
                           (isAlphaIconImage(shown->data) || isPalettedIconImage(shown->data));
    if (entries.size() < 2 && !keepsForm) return true;
    loadedImages_.type = read.value->type;
    loadedImages_.edited = loadedImages_.selected = static_cast<std::size_t>(shown - entries.begin());
    for (const IconEntry& entry : entries) {
        KeptImage image;
        image.entry = entry;
        image.depth = writtenDepthOf(entry);
        image.hasHotSpot = read.value->isCursor();
        if (image.hasHotSpot) {
            image.hotSpotX = entry.planes;
            image.hotSpotY = entry.bitCount;
        }
        loadedImages_.images.push_back(std::move(image));
    }
    return true;
}

std::optional<Image> OpenFile::loadXcursor(const std::string& name, Colour background, std::string& error) {
    const ReadResult<CursorSizes> read = readXcursorFile(name, AnimationLimits);
    if (!read) {
        error = "Invalid picture: " + fileNamePart(name) + ": " + read.error;
        return std::nullopt;
    }
    const AnimatedCursor* size = sizeNearest(*read.value, 32, MaxSide);
    if (!size) {
        error = "Invalid picture: " + fileNamePart(name) + ": the X cursor has no image of " + std::to_string(MaxSide) + " x " +
                std::to_string(MaxSide) + " pixels or less";
        return std::nullopt;
    }
    // Every size is one image of the document; the one nearest 32 is on the grid.
    pictureWidth_ = size->frames[size->steps.front().frame].image.width;
    pictureHeight_ = size->frames[size->steps.front().frame].image.height;
    loadedImages_ = keptXcursorImages(*read.value, static_cast<std::size_t>(size - read.value->data()), background);
    return loadedImages_.images[loadedImages_.edited].picture;
}

bool OpenFile::failed(const std::string& description) {
    services_.platform.setPointer(Pointer::Normal);
    services_.platform.messageBox("Error:" + description, MsgButtons::OK, MsgIcon::None, EditorServices::ProductTitle);
    return false;
}

bool OpenFile::openFile(const std::string& name) {
    if (const std::optional<std::filesystem::path> theme = cursorThemeFolderOf(name); theme && themeSheet_) {
        themeSheet_->open(*theme);
        return false;
    }
    Platform& platform = services_.platform;
    Document& doc = services_.doc;
    platform.setPointer(Pointer::Busy);
    std::string error;
    const std::optional<Image> picture = loadPicture(name, doc.TransparentColor, error);
    if (!picture) return failed(error);
    files_.openDialogFileName = name;
    platform.yieldOnce();

    const int16_t oldWidth = doc.IconWidth, oldHeight = doc.IconHeight;
    if (!ReadIconSize(name, error)) {
        doc.IconWidth = oldWidth;
        doc.IconHeight = oldHeight;
        return failed(error);
    }

    if (picture->width <= MaxSide && picture->height <= MaxSide) {
        const auto laidOut = doc.holdAnnouncements();
        doc.setSize(doc.IconWidth, doc.IconHeight);
        doc.sizeChangePending = true;
        doc.stretchPictureToSize();
        // The picture drawn at (0, 0) over the transparent colour.
        doc.picReal.setBackground(doc.TransparentColor);
        doc.setPictureHasAlpha(picture->hasAlpha());
        doc.picReal.replace(onBackground(*picture, doc.IconWidth, doc.IconHeight, doc.TransparentColor));
    } else if (!importer_.run(*picture, nullptr)) {
        // A larger picture goes through the import; abandoning it leaves
        // the document as it was.
        doc.IconWidth = oldWidth;
        doc.IconHeight = oldHeight;
        platform.setPointer(Pointer::Normal);
        return false;
    }

    // stretchPictureToSize above has already written the size read-out and fitted the frame.
    doc.changed(DocumentChange::Picture);
    platform.setPointer(Pointer::Normal);

    title_.nameDocumentAfter(name);
    if (loadedImages_.xcursor) {
        // Save writes an X cursor back to its own file, whatever its name.
        title_.nameCursorAfter(name);
    } else if (cursorHotSpot_) {
        // A cursor stays one: Save writes it back to its own file with its hot spots.
        title_.nameCursorAfter(name);
        if (loadedImages_.empty()) loadedImages_.hotSpot = cursorHotSpot_;
    }

    files_.keptImages = std::move(loadedImages_);
    if (!files_.keptImages.empty()) {
        // The picture on the grid is the shown image's, as stored.
        KeptImage& shown = files_.keptImages.images[files_.keptImages.edited];
        shown.stored = shown.picture = doc.picReal.working();
    }
    files_.keptImages.documentPath = title_.lblPath;
    files_.keptImages.openedFrom = name;
    // The opened file starts a history of its own: Undo never brings back
    // the document it replaced (Save would then write that over this file).
    files_.documentReplaced(name);
    return true;
}

void OpenFile::openWithDialog() {
    // A cancelled question or dialog leaves the editor as it was, history
    // and Undo included: the history is emptied only when a file replaces
    // the document (openFile).
    if (!files_.AskSaveChanges()) return;

    FileDialogRequest request;
    request.filter = OpenFilter;
    const std::optional<FileChoice> choice =
        askWithRememberedFolder(services_.platform, request, false, "cdOpenDirSetting", "cdOpenIndexSetting");
    if (!choice) return;
    openFile(choice->path);
}

void OpenFile::dropOnCanvas(const std::vector<std::string>& files) {
    if (files.empty()) return;
    if (isCursorTheme(files.front())) {
        openFile(files.front());
        return;
    }
    // The dropped file replaces the document and its history, so unsaved
    // changes are offered for saving first, as Open does.
    if (!files_.AskSaveChanges()) return;
    const std::string& name = files.front();
    if (opensAsPicture(name))
        openFile(name);
    else
        extractor_.EXTRACT_FILE(name);
    services_.doc.DocumentModified = false;
}

}  // namespace tl
