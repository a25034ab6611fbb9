/*
 * Collects cursor files into a list of frames, writes them as one animated cursor and plays the
 * result as the mouse pointer. load fills the lists and has to run first; after that each change
 * of folder goes through showFolder, which keeps the path, the folder lines and the file list in
 * step. createAndTest checks the input, asks for a file, writes it and hands it to startTest.
 * takeFramesOf fills the same list from a cursor in memory, by way of a temporary folder that
 * unload clears away. The selections are indexes into their lists, with -1 for none.
 */
#include "anicursor/AniBuilder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "anicursor/ShownCursor.h"
#include "core/VbText.h"
#include "shell/SaveDialog.h"
#include "formats/AniWriter.h"
#include "formats/CursorWriter.h"
#include "formats/SafeFile.h"
#include "formats/IconReader.h"
#include "shell/EditorServices.h"
#include "resources/LanguagePack.h"
#include "resources/PackSource.h"
#include "shell/DocumentPicture.h"

namespace tl {

namespace {

constexpr const char* Section = "ComDiaSettings";
constexpr const char* AniFilter = "Animated Cursors (*.ani)|*.ani";

// An absolute path without "." or ".." and without a trailing "/" (but "/").
std::string normalFolder(const std::string& path) {
    // The error_code form keeps a failure from throwing. The clean-up works on the text alone and
    // follows no symbolic links: "/home/x/../y/" becomes "/home/y/" and then, with the slash taken
    // off, "/home/y".
    std::error_code ec;
    std::string out = std::filesystem::absolute(path, ec).lexically_normal().string();
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

}  // namespace

AniBuilder::AniBuilder(EditorServices& services, const PackSource& packs)
    : homeFolder(userHomeFolder()), services_(services), packs_(packs) {}

// The pointer show holds a callback to this object, so it must have ended before the object goes.
// A window that already called unload does no harm, since a second call finds nothing left to end
// or remove.
AniBuilder::~AniBuilder() { unload(); }

void AniBuilder::load() {
    lstFiles.clear();
    lstFilesIndex = -1;
    picPrev = Image(services_.picture.IconWidth, services_.picture.IconHeight, PreviewBack);
    txtInterval = controlText(packs_.activePack(), "frmAni", "txtInterval");

    drvDriveList = currentPlaces(mountTablePath, homeFolder);
    drvDrive = homeFolder;
    // The home folder is shown before the stored settings are tried, so the lists are filled even
    // when neither stored value can be used.
    showFolder(isListableFolder(homeFolder) ? normalFolder(homeFolder) : "/");
    Platform& platform = services_.platform;
    const std::string drive = platform.getSetting(EditorServices::AppName, Section, "drvDriveSetting", "");
    // A stored place counts only while it is still listed and can be opened; a drive unplugged
    // since then leaves the home folder in place.
    if (std::find(drvDriveList.begin(), drvDriveList.end(), drive) != drvDriveList.end() && isListableFolder(drive))
        choosePlace(drive);
    // The folder comes after the place because choosePlace moves the list to the top of that place
    // and would undo it. On a first run the setting is empty, and openFolder leaves everything as
    // it is.
    openFolder(platform.getSetting(EditorServices::AppName, Section, "drDirSetting", ""));
}

// Calls itself at most once, for the home folder. The comparison with homeFolder stops it when
// that cannot be listed either, and then nothing changes.
void AniBuilder::choosePlace(const std::string& drive) {
    if (isListableFolder(drive)) {
        drvDrive = drive;
        showFolder(normalFolder(drive));
    } else if (drive != homeFolder) {
        choosePlace(homeFolder);
    }
}

bool AniBuilder::openFolder(const std::string& path) {
    if (!isListableFolder(path)) return false;
    showFolder(normalFolder(path));
    return true;
}

// The file selection is dropped because the index belonged to the previous list. The frame list is
// left alone.
void AniBuilder::showFolder(const std::string& path) {
    drDirPath = path;
    drDirList = folderEntriesOf(path);
    fleFileList = cursorFilesIn(path);
    fleFileIndex = -1;
}

void AniBuilder::keepFolder() {
    Platform& platform = services_.platform;
    platform.saveSetting(EditorServices::AppName, Section, "drvDriveSetting", drvDrive);
    platform.saveSetting(EditorServices::AppName, Section, "drDirSetting", drDirPath);
}

void AniBuilder::chooseFile(int index) {
    if (index < 0 || index >= static_cast<int>(fleFileList.size())) return;
    fleFileIndex = index;
    preview(joinPath(drDirPath, fleFileList[static_cast<std::size_t>(index)]));
}

void AniBuilder::chooseFrame(int index) {
    if (index < 0 || index >= static_cast<int>(lstFiles.size())) return;
    lstFilesIndex = index;
    preview(joinPath(drDirPath, lstFiles[static_cast<std::size_t>(index)]));
}

// The cursor over white at the preview's top left; a file that cannot be
// read leaves the preview as it was.
void AniBuilder::preview(const std::string& path) {
    const IconFileResult read = readIconFile(path);
    if (!read) return;
    const Image picture = drawIconOver(read.value->chosen.image, PreviewBack);
    // Starting from a fresh white image clears the previous cursor. Copying stops at the smaller
    // of the two sizes, so a 48x48 cursor in a 32x32 preview shows its top left 32x32 pixels, and
    // a smaller one keeps white around it.
    Image shown(picPrev.width, picPrev.height, PreviewBack);
    for (int y = 0; y < std::min(shown.height, picture.height); ++y)
        for (int x = 0; x < std::min(shown.width, picture.width); ++x) shown.set(x, y, picture.at(x, y));
    picPrev = std::move(shown);
}

void AniBuilder::addFrame() {
    if (fleFileIndex < 0 || fleFileIndex >= static_cast<int>(fleFileList.size())) {
        services_.platform.messageBox("You must select a file to add !", MsgButtons::OK, MsgIcon::Warning, BoxTitle);
        return;
    }
    // Nothing checks for duplicates: one file may be added several times to come back later in the
    // animation.
    lstFiles.push_back(fleFileList[static_cast<std::size_t>(fleFileIndex)]);
}

void AniBuilder::addAll() { lstFiles.insert(lstFiles.end(), fleFileList.begin(), fleFileList.end()); }

void AniBuilder::removeFrame() {
    // Copied because lstFilesIndex is cleared before the next selection is worked out from it.
    const int removed = lstFilesIndex;
    if (removed < 0 || removed >= static_cast<int>(lstFiles.size())) return;
    lstFiles.erase(lstFiles.begin() + removed);
    // An emptied list must end with nothing selected. Otherwise chooseFrame sets the index again:
    // removing the frame at index 3 selects the one at index 2.
    lstFilesIndex = -1;
    if (lstFiles.empty()) return;
    // Selecting a frame previews it, as a click on it does.
    chooseFrame(removed > 0 ? removed - 1 : (lstFiles.size() > 1 ? 1 : 0));
}

void AniBuilder::removeAll() {
    while (!lstFiles.empty()) lstFiles.pop_back();
    lstFilesIndex = -1;
}

std::vector<std::string> AniBuilder::framePaths() const {
    std::vector<std::string> paths;
    for (const std::string& name : lstFiles) paths.push_back(joinPath(drDirPath, name));
    return paths;
}

void AniBuilder::createAndTest() {
    Platform& platform = services_.platform;
    const MessageTable& messages = services_.messages;
    const double interval = leadingNumber(txtInterval);
    if (interval < 1) {
        platform.messageBox(messages.message(Msg::IntervalAtLeastOne), MsgButtons::OK, MsgIcon::Error, BoxTitle);
        return;
    }
    if (lstFiles.empty()) {
        platform.messageBox(messages.message(Msg::AddACursorFile), MsgButtons::OK, MsgIcon::Warning, BoxTitle);
        return;
    }
    // The box promises milliseconds; the file counts sixtieths of a second.
    const std::optional<uint32_t> rate = aniDisplayRate(interval);
    // Even an interval of 1 or more may have no rate that fits. Checking before the dialog opens
    // saves the user from choosing a name for a file that cannot be written.
    if (!rate) {
        reportError("Overflow");
        return;
    }
    FileDialogRequest request;
    request.filter = AniFilter;
    request.fileName = "My Ani";
    request.initialDir = platform.getSetting(EditorServices::AppName, Section, "cdAniDirSetting", "");
    // The first time, the dialog starts where the frames are.
    if (request.initialDir.empty()) request.initialDir = joinPath(drDirPath, "");
    // Cancelling ends here, before the remembered folder is touched.
    const std::optional<FileChoice> choice = askSaveFile(platform, messages, request);
    if (!choice) return;
    platform.saveSetting(EditorServices::AppName, Section, "cdAniDirSetting", folderWithSlash(choice->path));
    if (choice->path.empty()) return;
    // A FileStatus that holds something is an error, so the true branch is the failure.
    if (FileStatus failed = WriteAniFile(choice->path, framePaths(), *rate)) {
        reportError(failed->description);
        return;
    }
    startTest(choice->path);
}

// Applies the same conditions as createAndTest, so the text describes the rate that would be
// written. The milliseconds are worked out back from that rate and can therefore differ from the
// number typed.
std::string AniBuilder::ratePlayed() const {
    const double interval = leadingNumber(txtInterval);
    const std::optional<uint32_t> rate = interval >= 1 ? aniDisplayRate(interval) : std::nullopt;
    if (!rate) return "";
    std::string pattern = controlText(packs_.activePack(), "frmAni", "lblRate");
    if (pattern.empty()) pattern = "%1/60 s = %2 ms";
    return filledIn(pattern, {std::to_string(*rate), std::to_string(stepMilliseconds(*rate))});
}

void AniBuilder::startTest(const std::string& path) {
    FileError error;
    // The file just written is read again from disk, so the test shows what was saved and not what
    // the builder meant to save.
    std::optional<AnimatedCursor> cursor = readShownCursor(path, error);
    if (!cursor) {
        reportError(error.description);
        return;
    }
    // The callback captures this, which is why unload has to end a running show.
    services_.platform.startPointerShow(*cursor, services_.messages.message(Msg::PointerShowHint), [this] { windowClicked(); });
    testShowing = true;
}

void AniBuilder::windowClicked() {
    services_.platform.endPointerShow();
    testShowing = false;
}

void AniBuilder::unload() {
    if (testShowing) windowClicked();
    removeFramesFolder();
}

bool AniBuilder::takeFramesOf(const AnimatedCursor& cursor) {
    // Both lists are needed: the steps name the frames to list, and the first step supplies the
    // interval further down.
    if (cursor.frames.empty() || cursor.steps.empty()) return false;
    std::string pattern = joinPath(services_.platform.runtimeFolder(), "tesselink-frames.XXXXXX");
    // mkdtemp replaces the X's in the string itself, so afterwards pattern holds the name of the
    // folder it created.
    if (!mkdtemp(pattern.data())) return false;
    // Only one frames folder is tracked at a time, so the earlier one must go before framesFolder_
    // takes the new name, or its files would be left behind.
    removeFramesFolder();
    framesFolder_ = pattern;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < cursor.frames.size(); ++i) {
        const std::string name = "frame-" + std::to_string(i + 1) + ".cur";
        if (writeFileSafely(joinPath(framesFolder_, name), encodeCursorFile({cursor.frames[i]}), SyncToDisk::No)) {
            removeFramesFolder();
            return false;
        }
        // Recorded only after a successful write, file by file, so a failure halfway still lets
        // removeFramesFolder delete the frames written so far.
        framesWritten_.push_back(name);
        names.push_back(name);
    }
    // This makes the new folder the one that the bare names in the frame list are resolved
    // against.
    showFolder(framesFolder_);
    lstFiles.clear();
    // A frame is listed once for each step that plays it: steps 0, 1, 0 give frame-1.cur,
    // frame-2.cur, frame-1.cur. at() throws on a step that points past the frames instead of
    // reading outside the list.
    for (const CursorStep& step : cursor.steps) lstFiles.push_back(names.at(step.frame));
    lstFilesIndex = -1;
    txtInterval = std::to_string(stepMilliseconds(cursor.steps.front().jiffies));
    return true;
}

void AniBuilder::removeFramesFolder() {
    // Empty means that no folder was made or that it is already gone, so this can be called at any
    // time.
    if (framesFolder_.empty()) return;
    // Only what this builder wrote goes: a file put there since stays, and
    // so does the folder then.
    for (const std::string& name : framesWritten_) std::remove(joinPath(framesFolder_, name).c_str());
    ::rmdir(framesFolder_.c_str());
    framesFolder_.clear();
    framesWritten_.clear();
}

void AniBuilder::reportError(const std::string& description) {
    services_.platform.messageBox(description, MsgButtons::OK, MsgIcon::Error, BoxTitle);
}

}  // namespace tl
