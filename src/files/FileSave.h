#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Image.h"
#include "formats/FileError.h"
#include "formats/IconEntries.h"
#include "formats/ReadResult.h"
#include "files/KeptImageCodec.h"
#include "files/SaveOptions.h"
#include "formats/WriteIconMod.h"

namespace tl {

class EditorServices;
class Platform;
class FileCommands;
struct DocumentTitle;

// The Save and Save As commands: icons at the chosen depth, bitmaps,
// cursors through the hot-spot dialog, and the reload of what was written.
class FileSave {
public:
    static constexpr const char* Filter = "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp|Cursors (*.cur)|*.cur";
    enum FilterIndex { IconFilter = 1, BitmapFilter = 2, CursorFilter = 3 };

    FileSave(EditorServices& services, FileCommands& files, DocumentTitle& title);

    // The depth of the last icon saved (Save offers it again): 1, 4, 8, 24,
    // AlphaBitmapDepth or PngEntryDepth.
    int SaveBitDepth = 8;
    SaveOptions SaveDepthDialog;
    std::string LastTrueColorPath;
    IconHeader IconHeaderTemplate{};

    // Save As and Save: true when the document was written and reloaded.
    bool saveAs();
    bool save();

    // The caption and title strip name the document's file.

private:
    enum class Reload { Done, Declined, Failed };

    // An edited image's palette cannot hold its new colours: its nearest
    // colours, 24 bits, or Cancel (the save stops before anything is written).
    FullPaletteAnswer askAboutFullPalette(const KeptImage& image);

    bool saveIcon(const std::string& path);
    // Writes the images of a document opened from an X cursor file back to
    // `path` as an X cursor, every size with its hot spot and frames.
    bool saveXcursor(const std::string& path);
    bool saveBitmap(const std::string& path);
    // Save As asks for the hot spot again; Save keeps the one the cursor has.
    enum class HotSpotQuestion { Ask, KeepKnown };
    // Makes the shown picture an icon in memory, asks the hot-spot dialog
    // for its hot spot unless a known one is kept, and writes the cursor to
    // `path`; false when anything failed or the dialog was cancelled.
    bool saveCursor(const std::string& path, HotSpotQuestion question);
    // The hot spot of the image on the grid when the document has one (a
    // cursor opened, or one saved before), inside the image.
    std::optional<std::pair<int, int>> knownHotSpot() const;
    // The picture on the grid as an icon file of one image at `depth` (1, 4,
    // 8, 24, AlphaBitmapDepth or PngEntryDepth); empty for any other depth.
    std::vector<uint8_t> shownIconFile(int depth);
    // Writes the picture on the grid as an icon of one image at `depth`.
    bool writeIcon(const std::string& path, int depth);
    // Writes the encoded images to `path` whole; false, with the error shown,
    // when they could not be encoded (empty) or written.
    bool writeEntries(const std::string& path, std::vector<uint8_t> bytes);
    // Writes `bytes` safely to `path` and keeps them as what was written.
    FileStatus writeFile(const std::string& path, std::vector<uint8_t> bytes);
    // The picture on the grid has alpha, or its image was stored with alpha
    // (32 bits or PNG): a true-colour cursor keeps it at 32 bits.
    bool shownImageHasAlpha() const;
    // Forgets the kept images of a file of several unless they still belong
    // to the document; called before a command renames it.
    void forgetImagesNotOfDocument();
    // Writes the kept images to `path` as an icon or a cursor: the untouched
    // ones as stored, the changed ones encoded at their depth.
    // `fromHotSpotDialog` is the shown image as the dialog wrote it (cursors).
    bool writeKeptImages(const std::string& path, const std::optional<IconEntry>& fromHotSpotDialog, bool cursor);
    // Save As chose a depth: the image on the grid is written at it.
    void chooseDepthOfShownImage(int depth);
    // Offers to give every other image of a cursor the shown one's hot spot, scaled.
    void askToScaleHotSpot();
    // The picture written to `path`, from the bytes kept when this command
    // wrote them (else from the file): the shown image of a file of several,
    // else the image readIconFile chooses.
    ReadResult<IconImage> readSavedPicture(const std::string& path) const;
    Reload reload(const std::string& path, bool askWhenLarger, bool cursor);
    void reportTrueColorError(const FileError& error);
    bool isUntitled() const;

    EditorServices& services_;
    // The bytes the running command wrote, if it wrote any.
    std::optional<std::vector<uint8_t>> written_;
    FileCommands& files_;
    DocumentTitle& title_;
};

}  // namespace tl
