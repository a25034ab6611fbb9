#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/Image.h"
#include "files/FileCommands.h"

namespace tl {

class EditorServices;
class FileCommands;
struct DocumentTitle;
class ExtractIcon;
class PictureImport;
class ThemeSheet;

// Opening icons, cursors and pictures into the document: the Open command,
// drops, recent files and the command line all end in openFile.
class OpenFile {
public:
    static constexpr const char* OpenFilter =
        "Icons (*.ico;*.cur)|*.ico;*.cur|Images (*.bmp)|*.bmp|"
        "All pictures (*.ico;*.cur;*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.wmf)|"
        "*.ico;*.cur;*.bmp;*.png;*.jpg;*.jpeg;*.gif;*.wmf|"
        "X cursors (*)|*|Cursor themes (index.theme)|index.theme";

    OpenFile(EditorServices& services, FileCommands& files, DocumentTitle& title, ExtractIcon& extractor, PictureImport& importer) : services_(services), files_(files), title_(title), extractor_(extractor), importer_(importer) {}

    // Opens `name` into the document, whose history starts anew with it
    // (true); failures show "Error:" and a description and leave the
    // document as it was. A cursor theme's folder, or its index.theme, is
    // shown as the theme's sheet instead, the document left as it is.
    bool openFile(const std::string& name);
    // Where cursor themes are shown; attached once the editor has made it.
    void attachThemeSheet(ThemeSheet& sheet) { themeSheet_ = &sheet; }
    // The File menu's Open command.
    void openWithDialog();
    // Files dropped on the window or the canvas: the first one counts, after
    // the save question.
    void dropOnCanvas(const std::vector<std::string>& files);
    void dropFiles(const std::vector<std::string>& files) { dropOnCanvas(files); }

    // Sets IconWidth and IconHeight from the header of the file being opened
    // (as loading read it); false with a reason when it gives a size below 1.
    bool ReadIconSize(const std::string& name, std::string& error);

    // True for names whose last three characters mark a picture we open
    // (rather than a file whose icon we take).
    static bool isPictureName(const std::string& name);
    // True for files opened as pictures (by their name, or X cursors, which
    // have no extension, by their first bytes) and for cursor themes (a
    // folder with cursors/, or its index.theme); others give their icon.
    static bool opensAsPicture(const std::string& name);
    // True for a cursor theme's folder or its index.theme: shown as a sheet,
    // the document left as it is (no question about its changes).
    static bool isCursorTheme(const std::string& name);

private:
    // The picture the file holds, icons and cursors drawn over `background`.
    std::optional<Image> loadPicture(const std::string& name, Colour background, std::string& error);
    // An X cursor file: every size an image with its hot spot (loadedImages_),
    // the one nearest 32 pixels among those of at most 64 on the grid.
    std::optional<Image> loadXcursor(const std::string& name, Colour background, std::string& error);
    bool failed(const std::string& description);
    // Copies every image of an icon or cursor file of several into
    // loadedImages_; false with a reason when they cannot all be kept.
    bool keepImages(const std::vector<uint8_t>& bytes, std::size_t chosenEntry, std::string& error);

    EditorServices& services_;
    FileCommands& files_;
    DocumentTitle& title_;
    ExtractIcon& extractor_;
    PictureImport& importer_;
    ThemeSheet* themeSheet_ = nullptr;
    // The size of a picture without an icon or bitmap header, found while loading.
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    // The directory size of the entry an icon or cursor was drawn from
    // (0 reads as 256); the first entry's for single-image files.
    int iconEntryWidth_ = 0;
    int iconEntryHeight_ = 0;
    // The images of a file of several, found while loading; they become the
    // document's once the file has replaced it (empty for any other file).
    KeptIconImages loadedImages_;
    // What loading read of the file, so that it is opened once: its first
    // bytes, and the hot spot of a Windows cursor's image on the grid.
    std::vector<uint8_t> head_;
    std::optional<std::pair<int, int>> cursorHotSpot_;
};

}  // namespace tl
