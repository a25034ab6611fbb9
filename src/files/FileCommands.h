#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "formats/IconEntries.h"

namespace tl {

class EditorServices;
class FileSave;
class RecentFiles;
class OpenFile;

// The images of the icon or cursor file the document was opened from, kept
// when it holds more than one so that Save writes them all again. They
// belong to the document while its name is `documentPath` and the last
// opened or extracted file is `openedFrom`: New names the document anew and
// Extract opens another file, so either lets them go.
struct KeptIconImages {
    IconEntries file;
    std::size_t edited = 0;  // the entry the document shows
    std::string documentPath;
    std::string openedFrom;
    // The hot spot of a cursor opened from an X cursor file (one image, so no
    // entries): the next cursor save starts with it.
    std::optional<std::pair<int, int>> hotSpot;
    bool empty() const { return file.entries.empty(); }
};

// What the file commands offer one another and the rest of the editor: the
// save question, Save As, the recent-files list and the file dialogs' name.
// The parts are attached once the editor has made them all.
class FileCommands {
public:
    explicit FileCommands(EditorServices& services) : services_(services) {}
    void attach(FileSave& save, RecentFiles& recent, OpenFile& opener) {
        save_ = &save;
        recent_ = &recent;
        opener_ = &opener;
    }

    // The save question before New, Open and Extract: true when the caller may go on.
    bool AskSaveChanges();
    // Save As: true when the document was written.
    bool saveAs();
    // Puts `path` first in the recent-files list.
    void remember(const std::string& path);
    // Opens a file into the document (no save question).
    void open(const std::string& path);

    // The file dialogs' FileName: follows every opened or extracted file.
    std::string openDialogFileName;

    // Set by Open for files of several images, read by Save and Save As.
    KeptIconImages keptImages;

private:
    EditorServices& services_;
    FileSave* save_ = nullptr;
    RecentFiles* recent_ = nullptr;
    OpenFile* opener_ = nullptr;
};

}  // namespace tl
