/*
 * Writes the document as an icon, a bitmap, a Windows cursor or an X cursor. saveAs and save
 * choose the format and call a saver for it; the savers encode in memory and pass the bytes to
 * writeFile, which keeps them in written_. After an icon or Windows cursor, reload decodes those
 * bytes, so the grid shows what the file holds. A document of several images lives in
 * files_.keptImages, which has to be checked against the title's path before a command changes
 * that path.
 */
#include "files/FileSave.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/Draw.h"
#include "core/VbText.h"
#include "files/HotSpotChoice.h"
#include "formats/BmpWriter.h"
#include "formats/IconEntries.h"
#include "formats/IconEntryEncoding.h"
#include "formats/IconReader.h"
#include "shell/RememberedDialog.h"
#include "formats/SafeFile.h"
#include "shell/Dialogs.h"
#include "shell/EditorServices.h"
#include "core/PathNames.h"
#include "files/FileCommands.h"
#include "files/IconImages.h"
#include "files/KeptImageCodec.h"
#include "files/XcursorImages.h"
#include "formats/XcursorFile.h"
#include "shell/DocumentTitle.h"
#include "shell/DocumentPicture.h"

namespace tl {

namespace {

constexpr const char* Section = "ComDiaSettings";

}  // namespace

FileSave::FileSave(EditorServices& services, FileCommands& files, DocumentTitle& title)
    : services_(services), files_(files), title_(title) {
    IconHeaderTemplate = FillIconHeaderTemplate(services.picture.IconWidth, services.picture.IconHeight);
}

FullPaletteAnswer FileSave::askAboutFullPalette(const KeptImage& image) {
    const MessageTable& m = services_.messages;
    const std::string caption = std::to_string(image.picture->width) + " × " + std::to_string(image.picture->height) +
                                " · " + std::to_string(image.depth) + " " + m.message(Msg::BitWord);
    switch (services_.platform.messageBox(filledIn(m.message(Msg::PaletteFullQuestion), {caption}), MsgButtons::YesNoCancel,
                                          MsgIcon::Question, m.message(Msg::PaletteFullTitle))) {
    case MsgAnswer::Yes: return FullPaletteAnswer::NearestColours;
    case MsgAnswer::No: return FullPaletteAnswer::TwentyFourBits;
    default: return FullPaletteAnswer::Cancel;
    }
}

bool FileSave::isUntitled() const { return title_.lblPath == services_.messages.message(Msg::Untitled); }

// Only after the chosen branch has fully succeeded is the document marked unmodified and the kept
// images tied to the new path. The icon branch renames the document before it writes; the bitmap
// and cursor branches rename it after the write.
bool FileSave::saveAs() {
    Platform& platform = services_.platform;
    FileDialogRequest request;
    request.title = "Save As";
    request.filter = Filter;
    request.fileName = fileNamePart(title_.lblPath);
    const std::optional<FileChoice> choice =
        askSaveWithRememberedFolder(platform, services_.messages, request, "cdSaveAsDirSetting", "cdSaveAsIndexSetting");
    if (!choice) return false;  // cancelled: nothing happens
    const std::string path = choice->path;
    // Compares the kept images with the title's present path, so it has to run before a branch
    // below sets lblPath; afterwards the paths would differ and the images would be dropped.
    forgetImagesNotOfDocument();
    // Bytes left from an earlier command would otherwise be taken by reload for this one's result
    // when nothing gets written.
    written_.reset();

    switch (choice->filterIndex) {
    case IconFilter: {
        platform.setPointer(Pointer::Busy);
        SaveDepthDialog.load();
        const std::optional<int> depth = services_.dialogs().askSaveDepth(SaveDepthDialog);
        if (!depth) {
            platform.setPointer(Pointer::Normal);
            return false;
        }
        title_.lblPath = path;
        title_.showDocumentName();
        SaveBitDepth = *depth;
        // SaveBitDepth decides for a document of one image; with several, only the shown image
        // takes the new depth and the others keep theirs.
        chooseDepthOfShownImage(SaveBitDepth);
        platform.yieldOnce();
        const bool written = saveIcon(path) && reload(path, true, false) == Reload::Done;
        platform.setPointer(Pointer::Normal);
        if (!written) return false;
        services_.picture.changed(DocumentChange::Title | DocumentChange::Modified);
        break;
    }
    case BitmapFilter:
        if (!saveBitmap(path)) return false;
        title_.lblPath = path;
        title_.showDocumentName();
        break;
    case CursorFilter: {
        const MsgAnswer answer = platform.messageBox(services_.messages.message(Msg::CursorInTrueColour), MsgButtons::YesNoCancel,
                                                     MsgIcon::None, services_.messages.message(Msg::CursorColoursTitle));
        if (answer == MsgAnswer::Cancel) return false;  // Escape: no cursor is written
        platform.setPointer(Pointer::Busy);
        // True colour keeps a picture's alpha at 32 bits; an opaque one is written at 24.
        SaveBitDepth = answer == MsgAnswer::No ? 1 : shownImageHasAlpha() ? AlphaBitmapDepth : 24;
        chooseDepthOfShownImage(SaveBitDepth);
        if (!saveCursor(path, HotSpotQuestion::Ask)) {
            platform.setPointer(Pointer::Normal);
            return false;
        }
        title_.lblPath = path;
        title_.showDocumentName();
        const Reload reloaded = reload(path, true, true);
        platform.setPointer(Pointer::Normal);
        if (reloaded != Reload::Done) return false;
        break;
    }
    default: return false;
    }

    services_.picture.DocumentModified = false;
    // The images and hot spots kept go on belonging to the document under its
    // new name, now a Windows icon, cursor or bitmap.
    files_.keptImages.xcursor = false;
    // forgetImagesNotOfDocument compares exactly these two fields at the next save; left at their
    // old values they could make it drop the images.
    files_.keptImages.documentPath = title_.lblPath;
    files_.keptImages.openedFrom = files_.openDialogFileName;
    services_.picture.changed(DocumentChange::Title | DocumentChange::Modified);
    files_.remember(path);
    return true;
}

// Takes the format from the end of the path, so "/a/b.ico" gives ICO and goes through saveIcon.
// saveAs does its own bookkeeping, so its result is returned as it is.
bool FileSave::save() {
    if (isUntitled()) return saveAs();
    forgetImagesNotOfDocument();
    written_.reset();
    const std::string path = title_.lblPath;
    const std::string kind = upperTail(path, 3);
    Platform& platform = services_.platform;
    // Tested before the extension, so a document kept as an X cursor is written back as one
    // whatever its name ends in. No reload follows in this branch.
    if (files_.keptImages.xcursor) {
        if (!saveXcursor(path)) return false;
    } else if (kind == "ICO") {
        platform.yieldOnce();
        const bool written = saveIcon(path) && reload(path, false, false) == Reload::Done;
        services_.picture.changed(DocumentChange::Title | DocumentChange::Modified);
        platform.setPointer(Pointer::Normal);
        if (!written) return false;
    } else if (kind == "BMP") {
        if (!saveBitmap(path)) return false;
    } else if (kind == "CUR") {
        // KeepKnown skips the dialog when knownHotSpot finds a spot; a cursor without one still
        // brings it up.
        if (!saveCursor(path, HotSpotQuestion::KeepKnown)) {
            platform.setPointer(Pointer::Normal);
            return false;
        }
        title_.showDocumentName();
        const Reload reloaded = reload(path, false, true);
        platform.setPointer(Pointer::Normal);
        if (reloaded != Reload::Done) return false;
    } else {
        // A path without a known extension says nothing about the format: ask.
        return saveAs();
    }
    services_.picture.DocumentModified = false;
    services_.picture.changed(DocumentChange::Modified);
    return true;
}

bool FileSave::saveXcursor(const std::string& path) {
    KeptIconImages& kept = files_.keptImages;
    const DocumentPicture& picture = services_.picture;
    const Image& onGrid = picture.picReal.working();
    const std::vector<AnimatedCursor> sizes = xcursorSizesOfImages(kept, onGrid, picture.TransparentColor);
    ReadResult<CursorSizes> cursor = xcursorOfSizes(sizes);
    // An error from xcursorOfSizes is carried over into bytes, so the single check below reports a
    // failure of either step.
    ReadResult<std::vector<uint8_t>> bytes =
        cursor ? encodeXcursorFile(*cursor.value) : ReadResult<std::vector<uint8_t>>::failure(cursor.error);
    if (!bytes) {
        services_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + bytes.error + ")");
        return false;
    }
    if (FileStatus failed = writeFile(path, *bytes.value)) {
        services_.showError(failed->number, failed->description);
        return false;
    }
    keepWrittenXcursor(kept, onGrid, sizes);
    return true;
}

bool FileSave::shownImageHasAlpha() const {
    if (services_.picture.picReal.working().hasAlpha()) return true;
    const KeptIconImages& kept = files_.keptImages;
    if (kept.empty()) return false;
    // An entry with empty data has no stored form to judge by. A PNG entry counts as having alpha
    // whatever its pixels hold.
    const IconEntry& stored = kept.images[kept.edited].entry;
    return !stored.data.empty() && (stored.png || stored.imageBitCount == 32);
}

FileStatus FileSave::writeFile(const std::string& path, std::vector<uint8_t> bytes) {
    // A link (a cursor theme's other names for one file) stays a link: the
    // file it leads to is the one written.
    FileStatus failed = writeFileSafely(fileBehindLinks(path), bytes);
    if (!failed) written_ = std::move(bytes);
    return failed;
}

// Alpha and PNG depths go through the kept-picture encoder, 24 bits builds a mask from the
// transparent colour, and the rest goes to encodeIconImage. Nothing is written to disk here, so
// saveCursor can feed the result to the hot-spot dialog.
std::vector<uint8_t> FileSave::shownIconFile(int depth) {
    const DocumentPicture& picture = services_.picture;
    const Image& copy = picture.picReal.working();
    if (depth == AlphaBitmapDepth || depth == PngEntryDepth) {
        IconEntries icon;
        if (std::optional<IconEntry> entry = encodeKeptPicture(copy, true, picture.TransparentColor, depth))
            icon.entries.push_back(std::move(*entry));
        return encodeIconEntries(icon);
    }
    if (depth == 24) {
        // The 24-bit icon is made from the document and its mask directly.
        IconHeaderTemplate = FillIconHeaderTemplate(picture.IconWidth, picture.IconHeight);
        return encodeTrueColorIcon(copy, transparencyMask(copy, picture.TransparentColor));
    }
    return encodeIconImage(copy, picture.TransparentColor, depth);
}

// Empty bytes are handled in two ways: at the alpha and PNG depths writeEntries reports an invalid
// picture, at the others the call ends quietly with true, and reload then reads the file from disk
// because written_ is unset.
bool FileSave::writeIcon(const std::string& path, int depth) {
    std::vector<uint8_t> bytes = shownIconFile(depth);
    if (depth == AlphaBitmapDepth || depth == PngEntryDepth) return writeEntries(path, std::move(bytes));
    // Any depth but 1, 4, 8 and 24 writes nothing and leaves the file as it was.
    if (bytes.empty()) return true;
    if (FileStatus failed = writeFile(path, std::move(bytes))) {
        if (depth == 24)
            reportTrueColorError(*failed);
        else
            services_.showError(failed->number, failed->description);
        return false;
    }
    if (depth == 24) LastTrueColorPath = path;
    return true;
}

// Empty bytes are caught before writeFile could replace the target with an empty file.
bool FileSave::writeEntries(const std::string& path, std::vector<uint8_t> bytes) {
    if (bytes.empty()) {
        services_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": the images cannot be written)");
        return false;
    }
    if (FileStatus failed = writeFile(path, std::move(bytes))) {
        services_.showError(failed->number, failed->description);
        return false;
    }
    return true;
}

// With kept images the whole set is written, each changed image at its own depth, so SaveBitDepth
// decides the encoding only where none are kept.
bool FileSave::saveIcon(const std::string& path) {
    if (files_.keptImages.empty()) return writeIcon(path, SaveBitDepth);
    if (SaveBitDepth == 24) {
        const DocumentPicture& picture = services_.picture;
        IconHeaderTemplate = FillIconHeaderTemplate(picture.IconWidth, picture.IconHeight);
        LastTrueColorPath = path;
    }
    return writeKeptImages(path, std::nullopt, false);
}

// Without encodeAnyway an unedited image would be copied out as stored and the newly chosen depth
// would have no effect.
void FileSave::chooseDepthOfShownImage(int depth) {
    KeptIconImages& kept = files_.keptImages;
    if (kept.empty()) return;
    KeptImage& shown = kept.images[kept.edited];
    shown.depth = depth;
    shown.encodeAnyway = true;
}

// Both fields must still match. Otherwise the whole struct is reset, including the hot spot
// remembered for a one-image cursor, so the next cursor save has to ask for it.
void FileSave::forgetImagesNotOfDocument() {
    KeptIconImages& kept = files_.keptImages;
    if (kept.documentPath != title_.lblPath || kept.openedFrom != files_.openDialogFileName) kept = {};
}

// Works in three steps: bring the shown image up to date from the grid, build a list with one
// entry per image, then write it and take the written entries over into the kept images. A
// cancelled question or an image that cannot be encoded ends it before the file is touched. Needs
// at least one kept image, since kept.edited is used as an index straight away.
bool FileSave::writeKeptImages(const std::string& path, const std::optional<IconEntry>& fromHotSpotDialog, bool cursor) {
    KeptIconImages& kept = files_.keptImages;
    const DocumentPicture& picture = services_.picture;
    const Colour transparent = picture.TransparentColor;
    KeptImage& shown = kept.images[kept.edited];
    shown.picture = picture.picReal.working();
    shown.entry.width = picture.IconWidth;
    shown.entry.height = picture.IconHeight;
    // In a cursor's directory the two fields that an icon uses for planes and bit count hold the
    // hot spot, so planes is x and bitCount is y.
    const int hotX = fromHotSpotDialog ? fromHotSpotDialog->planes : 0;
    const int hotY = fromHotSpotDialog ? fromHotSpotDialog->bitCount : 0;

    IconEntries out;
    out.type = cursor ? IconLayout::TypeCursor : IconLayout::TypeIcon;
    std::vector<bool> encoded(kept.images.size(), false);
    for (std::size_t i = 0; i < kept.images.size(); ++i) {
        KeptImage& image = kept.images[i];
        // An image is due for encoding when a depth was chosen for it, when it has no stored
        // bytes, when there is no stored picture to compare with, or when its pixels differ from
        // that picture. Otherwise its stored bytes are copied.
        const bool changed = image.encodeAnyway || image.entry.data.empty() || !image.stored ||
                             (image.picture && *image.picture != *image.stored);
        IconEntry entry = image.entry;
        // Tells asIconEntry whether planes and bitCount hold a hot spot. A freshly encoded entry
        // carries none, so the flag is cleared below.
        bool fromCursor = kept.isCursor();
        // The hot-spot dialog's cursor holds the shown image at the save
        // depth; an image that keeps its alpha or palette is written in its own form.
        if (i == kept.edited && fromHotSpotDialog && changed && !keepsStoredForm(image)) {
            entry = *fromHotSpotDialog;
            encoded[i] = true;
        } else if (changed && image.picture) {
            // There are two levels of empty: no outer value means the user cancelled, an outer
            // value holding nothing means the encoding failed. Hence the double dereference
            // further down.
            const std::optional<WrittenEntry> made =
                encodeChangedImageAsking(image, transparent, [&] { return askAboutFullPalette(image); });
            if (!made) return false;  // the full palette's question was cancelled
            if (!*made) {
                services_.showError(FileErrorNumber::InvalidPicture,
                                    "Invalid picture (" + path + ": the " + std::to_string(image.entry.width) + " x " +
                                        std::to_string(image.entry.height) + " image cannot be written)");
                return false;
            }
            entry = **made;
            fromCursor = false;
            encoded[i] = true;
        }
        if (!cursor) {
            out.entries.push_back(asIconEntry(entry, fromCursor));
        } else if (i == kept.edited) {
            // The shown image takes the spot just answered even when its pixels come from the
            // stored entry.
            entry.planes = hotX;
            entry.bitCount = hotY;
            out.entries.push_back(entry);
        } else if (image.hasHotSpot) {
            entry.planes = image.hotSpotX;
            entry.bitCount = image.hotSpotY;
            out.entries.push_back(entry);
        } else {
            entry.planes = scaledHotSpot(hotX, entry.width, shown.entry.width);
            entry.bitCount = scaledHotSpot(hotY, entry.height, shown.entry.height);
            out.entries.push_back(entry);
        }
    }
    if (!writeEntries(path, encodeIconEntries(out))) return false;
    // The images are now as written: the re-encoded ones show their stored colours.
    kept.type = out.type;
    for (std::size_t i = 0; i < kept.images.size(); ++i) {
        KeptImage& image = kept.images[i];
        // The indexes agree because the loop above adds exactly one entry per image, in order.
        image.entry = out.entries[i];
        image.encodeAnyway = false;
        image.hasHotSpot = cursor;
        // In an icon planes and bitCount are ordinary format fields, so the hot spot is set to 0
        // and not read from them.
        image.hotSpotX = cursor ? image.entry.planes : 0;
        image.hotSpotY = cursor ? image.entry.bitCount : 0;
        std::string ignored;
        // The shown image is left out because reload sets its picture and stored copy from the
        // written bytes. A decoding error is dropped; the file is already written by then.
        if (encoded[i] && i != kept.edited) decodeKeptImage(image, transparent, ignored);
    }
    return true;
}

// Prefers written_, so the result does not depend on reading the file again. The path is used only
// when the command wrote nothing, as when saveCursor returns true without a hot spot.
ReadResult<IconImage> FileSave::readSavedPicture(const std::string& path) const {
    const KeptIconImages& kept = files_.keptImages;
    if (kept.empty()) {
        IconFileResult read = written_ ? readIconBytes(*written_) : readIconFile(path);
        if (!read) return ReadResult<IconImage>::failure(read.error);
        return ReadResult<IconImage>::success(std::move(read.value->chosen));
    }
    const IconEntriesResult read = written_ ? readIconEntries(*written_) : readIconEntriesFile(path);
    if (!read) return ReadResult<IconImage>::failure(read.error);
    // kept.edited is an index into the kept images, so it fits the entries only while both lists
    // are equally long.
    if (read.value->entries.size() != kept.images.size())
        return ReadResult<IconImage>::failure("the file does not hold every image written");
    const IconEntry& shown = read.value->entries[kept.edited];
    return readIconImage(shown.data.data(), shown.data.size());
}

void FileSave::reportTrueColorError(const FileError& error) {
    services_.platform.setPointer(Pointer::Normal);
    const MessageTable& m = services_.messages;
    const std::string tail = LastTrueColorPath != m.message(Msg::Untitled) ? m.message(Msg::TrueColourNotWrittenTo) + LastTrueColorPath : m.message(Msg::TrueColourNotWritten);
    services_.platform.messageBox(error.description + ".\r\n\r\n" + tail, MsgButtons::OK, MsgIcon::Warning,
                                std::string(EditorServices::AppName) + " - Error");
}

// Encodes at 24 bits whatever SaveBitDepth says. Neither caller reloads a bitmap, so the grid
// stays as it is.
bool FileSave::saveBitmap(const std::string& path) {
    if (FileStatus failed = writeFile(path, encodeBmp24(services_.picture.picReal.working()))) {
        services_.showError(failed->number, failed->description);
        return false;
    }
    return true;
}

// With kept images only the shown one's own spot counts; kept.hotSpot is ignored even if the shown
// one has none.
std::optional<std::pair<int, int>> FileSave::knownHotSpot() const {
    const KeptIconImages& kept = files_.keptImages;
    std::optional<std::pair<int, int>> spot = kept.hotSpot;
    if (!kept.empty()) {
        const KeptImage& shown = kept.images[kept.edited];
        spot.reset();
        if (shown.hasHotSpot) spot = std::make_pair(shown.hotSpotX, shown.hotSpotY);
    }
    if (!spot) return spot;
    // The document may have been made smaller since.
    const DocumentPicture& picture = services_.picture;
    // A spot of 40, 10 on a picture now 32 by 32 becomes 31, 10. The inner max keeps the upper
    // bound from falling below 0, since std::clamp needs its bounds in order.
    return std::make_pair(std::clamp(spot->first, 0, std::max(0, picture.IconWidth - 1)),
                          std::clamp(spot->second, 0, std::max(0, picture.IconHeight - 1)));
}

// Encodes the shown picture as an icon in memory, gets a hot spot for it, and turns both into a
// cursor. For one image that cursor is the file; for several it only supplies the shown image's
// entry and hot spot to writeKeptImages.
bool FileSave::saveCursor(const std::string& path, HotSpotQuestion question) {
    Platform& platform = services_.platform;
    platform.yieldOnce();
    KeptIconImages& kept = files_.keptImages;
    const bool several = !kept.empty();
    // Of several images, the one on the grid is written at its own depth
    // (the depths of one-image cursors and 32 bits with alpha; PNG images as 24 bits).
    const int shownDepth = several ? kept.images[kept.edited].depth : SaveBitDepth;
    const int depth = several && shownDepth != AlphaBitmapDepth ? std::min(shownDepth, 24) : shownDepth;
    HotSpotChoice choice(services_, shownIconFile(depth));
    if (!choice.valid()) {
        services_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + choice.error() + ")");
        return false;
    }
    platform.yieldOnce();
    const std::optional<std::pair<int, int>> known = knownHotSpot();
    if (known) choice.startAt(known->first, known->second);
    const bool asked = question == HotSpotQuestion::Ask || !known;
    const std::optional<HotSpotAnswer> answer = asked ? services_.dialogs().askHotSpot(choice) : choice.closedByFrame();
    // An empty answer is a cancel, while an answer without a hotSpot means none was picked; the
    // two are handled differently.
    if (!answer) return false;  // cancelled: nothing is written
    if (!answer->hotSpot) {
        if (!asked) return false;
        // Closed through its frame before a hot spot was chosen: nothing is
        // written, and the reload names what the target holds.
        if (!several) return true;
        services_.showError(FileErrorNumber::FileNotFound, "File not found (" + path + ")");
        return false;
    }
    const std::vector<uint8_t> cursor = choice.cursorFile(*answer->hotSpot);
    if (!several) {
        if (FileStatus failed = writeFile(path, cursor)) {
            services_.showError(failed->number, failed->description);
            return false;
        }
        platform.yieldOnce();
        // Remembered so that the next Save can write the cursor without asking.
        files_.keptImages.hotSpot = std::make_pair(answer->hotSpot->x, answer->hotSpot->y);
        return true;
    }
    // With several images the shown one is made apart as a cursor of one
    // image, and the file is written once with all of them.
    const IconEntriesResult single = readIconEntries(cursor);
    if (!single || single.value->entries.size() != 1) {
        services_.showError(FileErrorNumber::InvalidPicture,
                            "Invalid picture (" + path + ": " + (single ? "not one image" : single.error) + ")");
        return false;
    }
    if (asked) askToScaleHotSpot();
    return writeKeptImages(path, single.value->entries.front(), true);
}

// Has to run before writeKeptImages, as it works through the flags alone: clearing hasHotSpot
// sends an image into the scaling branch there, and the flag is set again once the file is
// written. An answer other than Yes leaves the other images their own spots.
void FileSave::askToScaleHotSpot() {
    KeptIconImages& kept = files_.keptImages;
    bool othersHaveTheirOwn = false;
    for (std::size_t i = 0; i < kept.images.size(); ++i)
        if (i != kept.edited && kept.images[i].hasHotSpot) othersHaveTheirOwn = true;
    // Images without a hot spot of their own take the scaled one anyway.
    if (!othersHaveTheirOwn) return;
    const MessageTable& m = services_.messages;
    if (services_.platform.messageBox(m.message(Msg::ScaleHotSpotQuestion), MsgButtons::YesNo, MsgIcon::Question,
                                      m.message(Msg::ScaleHotSpotTitle)) != MsgAnswer::Yes)
        return;
    for (std::size_t i = 0; i < kept.images.size(); ++i)
        if (i != kept.edited) kept.images[i].hasHotSpot = false;
}

// Fits the written picture to the grid, whose size stays IconWidth by IconHeight. Failed and
// Declined both return before picReal is replaced, so the picture being edited stays on the grid.
FileSave::Reload FileSave::reload(const std::string& path, bool askWhenLarger, bool cursor) {
    DocumentPicture& doc = services_.picture;
    Platform& platform = services_.platform;
    doc.picReal.setBackground(doc.TransparentColor);
    ReadResult<IconImage> read = readSavedPicture(path);
    platform.yieldOnce();
    if (!read) {
        std::error_code ec;
        // Bytes kept from this command rule out a missing file, so the disk is checked only when
        // nothing was written. The error_code overload reports a failed check without throwing.
        const bool missing = !written_ && !std::filesystem::exists(path, ec);
        // The window names the document after the new file before the error shows.
        services_.picture.changed(DocumentChange::Title);
        if (missing)
            services_.showError(FileErrorNumber::FileNotFound, "File not found (" + path + ")");
        else
            services_.showError(FileErrorNumber::InvalidPicture, "Invalid picture (" + path + ": " + read.error + ")");
        return Reload::Failed;
    }
    // The picture as the grid shows it: with its alpha when written at 32 bits.
    Image picture = gridPicture(*read.value, read.value->image.width, read.value->image.height, doc.TransparentColor);
    doc.setPictureHasAlpha(picture.hasAlpha());
    const int w = doc.IconWidth, h = doc.IconHeight;
    // One larger side is enough: 48 x 16 on a 32 x 32 grid is stretched to 32 x 32, so its height
    // grows. A picture of 16 x 32 is padded instead.
    if (picture.width > w || picture.height > h) {
        if (askWhenLarger) {
            const MessageTable& m = services_.messages;
            const std::string size = std::to_string(w) + "x" + std::to_string(h);
            const std::string text = (cursor ? m.message(Msg::CursorLabel) : std::string()) + " " + size + " " + m.message(Msg::IsTheIconSizeFitIt);
            if (platform.messageBox(text, MsgButtons::YesNo, MsgIcon::None, m.message(Msg::PictureLargerTitle)) != MsgAnswer::Yes)
                return Reload::Declined;
        }
        picture = stretched(picture, w, h);
    } else if (picture.width < w || picture.height < h) {
        // A smaller picture lies at the top left, over the transparent colour.
        picture = onBackground(picture, w, h, doc.TransparentColor);
    }
    doc.picReal.replace(picture);
    if (!files_.keptImages.empty()) {
        KeptImage& shown = files_.keptImages.images[files_.keptImages.edited];
        // Setting both to the same picture makes the comparison in writeKeptImages find the image
        // unchanged until the next edit.
        shown.picture = shown.stored = picture;
    }
    doc.changed(DocumentChange::Picture);
    return Reload::Done;
}


}  // namespace tl
