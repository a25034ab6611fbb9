/*
 * Wraps a file dialog between reading and writing two settings, the folder and the filter index.
 * Both public functions share askRemembering and differ only in the dialog they pass as a
 * callable, which runs once before askRemembering returns.
 */
#include "shell/RememberedDialog.h"

#include <cstdlib>

#include "shell/EditorServices.h"
#include "shell/SaveDialog.h"

namespace tl {

namespace {

template <typename Ask>
std::optional<FileChoice> askRemembering(Platform& platform, FileDialogRequest request, const std::string& dirKey,
                                         const std::string& indexKey, Ask ask) {
    const std::string dir = platform.getSetting(EditorServices::AppName, "ComDiaSettings", dirKey, "");
    const std::string index = platform.getSetting(EditorServices::AppName, "ComDiaSettings", indexKey, "");
    // Both must be known before either is used.
    if (!dir.empty() && !index.empty()) {
        // If either setting is empty, the caller's own folder and filter stay in the request. atoi
        // turns text that is not a number into 0.
        request.filterIndex = std::atoi(index.c_str());
        request.initialDir = dir;
    }
    std::optional<FileChoice> choice = ask(request);
    // Cancelling returns before anything is saved, so the earlier folder and filter stay
    // remembered.
    if (!choice) return std::nullopt;
    const size_t slash = choice->path.find_last_of('/');
    // "/home/a/pic.ico" saves "/home/a/". A path without a slash saves an empty folder, which
    // makes the next call pass over the saved index as well.
    platform.saveSetting(EditorServices::AppName, "ComDiaSettings", dirKey,
                         slash == std::string::npos ? std::string() : choice->path.substr(0, slash + 1));
    platform.saveSetting(EditorServices::AppName, "ComDiaSettings", indexKey, std::to_string(choice->filterIndex));
    return choice;
}

}  // namespace

std::optional<FileChoice> askWithRememberedFolder(Platform& platform, FileDialogRequest request, bool save,
                                                  const std::string& dirKey, const std::string& indexKey) {
    return askRemembering(platform, std::move(request), dirKey, indexKey, [&](const FileDialogRequest& r) {
        return save ? platform.saveFileDialog(r) : platform.openFileDialog(r);
    });
}

std::optional<FileChoice> askSaveWithRememberedFolder(Platform& platform, const MessageTable& messages,
                                                      FileDialogRequest request, const std::string& dirKey,
                                                      const std::string& indexKey) {
    // askSaveFile may show its dialog several times; only the choice it finally returns is
    // remembered.
    return askRemembering(platform, std::move(request), dirKey, indexKey,
                          [&](const FileDialogRequest& r) { return askSaveFile(platform, messages, r); });
}

}  // namespace tl
