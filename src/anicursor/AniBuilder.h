#pragma once
#include <string>
#include <vector>

#include "anicursor/PlaceLists.h"
#include "core/Image.h"
#include "formats/AnimatedCursor.h"

namespace tl {

class EditorServices;
class PackSource;

// The animated cursor builder (AniBuilderWindow): cursor files of one folder are
// put in a frame list, written as one animated cursor, and the result is
// shown as the mouse pointer until the next click. A new builder is made
// each time the window opens; it ends its pointer show when it goes.
class AniBuilder {
public:
    static constexpr const char* BoxTitle = " Glimmerpane ";
    static constexpr Colour PreviewBack = rgb(255, 255, 255);

    AniBuilder(EditorServices& services, const PackSource& packs);
    ~AniBuilder();
    AniBuilder(const AniBuilder&) = delete;
    AniBuilder& operator=(const AniBuilder&) = delete;

    // Where the drive list finds mounted file systems, and the home folder
    // (the place the lists fall back on). Tests point them elsewhere.
    std::string mountTablePath = "/proc/self/mounts";
    std::string homeFolder;

    // drvDrive: the places, and the current one.
    std::vector<std::string> drvDriveList;
    std::string drvDrive;
    // drDir: the shown folder and its lines.
    std::string drDirPath;
    std::vector<FolderEntry> drDirList;
    // fleFile: the cursor files of the shown folder; -1 = none selected.
    std::vector<std::string> fleFileList;
    int fleFileIndex = -1;
    // lstFiles: the frame list (bare names, resolved against the shown
    // folder when used); -1 = none selected.
    std::vector<std::string> lstFiles;
    int lstFilesIndex = -1;
    std::string txtInterval;
    // picPrev: the document's size, white, with the last previewed cursor at its top left.
    Image picPrev;
    bool testShowing = false;

    // Empties the frame list, sizes the preview, restores the stored place
    // and folder (silently ignored when they cannot be shown), and takes the
    // interval's starting text from the active language pack.
    void load();

    // A place picked in the drive list: the folder list moves to it; when it
    // cannot be listed, the drive list returns to the home folder.
    void choosePlace(const std::string& drive);
    // A folder opened in the folder list; false (nothing changes) when it
    // cannot be listed.
    bool openFolder(const std::string& path);
    // The mouse button released over the folder list: stores place and folder.
    void keepFolder();

    void chooseFile(int index);
    void addChosenFile() { addFrame(); }
    void chooseFrame(int index);

    void addFrame();
    void addAll();
    void removeFrame();
    void removeAll();

    // Checks the interval and the frame list, asks for the file, writes it
    // and shows it as the pointer until the next click.
    void createAndTest();
    // A click on the window (or anywhere while the test runs): ends the test.
    void windowClicked();
    // The window closes: a test that runs ends with it.
    void unload();

    // What the interval box will play, from the pack's "lblRate" pattern:
    // "6/60 s = 100 ms" for "100"; empty while the box holds no interval.
    std::string ratePlayed() const;

    // The frames' files: each name in the shown folder.
    std::vector<std::string> framePaths() const;

    // Puts the frames of an animated cursor (an animated X cursor the
    // document holds) in the frame list, in the order its steps play them,
    // with its first step's time as the interval: each frame is written as a
    // cursor file into a new folder of the runtime folder, which is shown
    // and which the builder removes with the files it wrote when it goes.
    // False, with the frame list as it was, when they cannot be written.
    bool takeFramesOf(const AnimatedCursor& cursor);

private:
    void showFolder(const std::string& path);
    void preview(const std::string& path);
    void selectFrame(int index);
    void reportError(const std::string& description);
    void startTest(const std::string& path);
    void removeFramesFolder();

    EditorServices& services_;
    const PackSource& packs_;
    // The folder takeFramesOf made and the files it wrote there.
    std::string framesFolder_;
    std::vector<std::string> framesWritten_;
};

}  // namespace tl
