/*
 * Keeps the recent-files menu in step with the settings store. Adding a path rewrites the stored
 * keys and then rebuilds the entries from them, so the entries are only a copy of the store.
 */
#include "files/RecentFiles.h"

#include "shell/EditorServices.h"
#include "files/FileCommands.h"
#include "shell/DocumentPicture.h"

namespace tl {

void RecentFiles::loadRecentFiles() {
    for (int i = 0; i < Count; ++i) {
        MenuEntry& entry = entries_[static_cast<size_t>(i)];
        entry.caption = services_.platform.getSetting(EditorServices::AppName, Section, std::to_string(i), "");
        entry.visible = !entry.caption.empty();
        entry.enabled = entry.visible;
    }
    if (!entries_[0].visible) entries_[0] = MenuEntry{"Recent Files", true, false};
    services_.picture.changed(DocumentChange::Commands);
}

void RecentFiles::add(const std::string& path) {
    Platform& p = services_.platform;
    // Runs from the oldest key down, so each value is copied before it is overwritten: 4 goes to
    // 5, then 3 to 4, and 0 to 1 last.
    for (int k = Count - 1; k >= 1; --k)
        p.saveSetting(EditorServices::AppName, Section, std::to_string(k),
                      p.getSetting(EditorServices::AppName, Section, std::to_string(k - 1), ""));
    p.saveSetting(EditorServices::AppName, Section, "0", path);
    loadRecentFiles();
}

void RecentFiles::openRecent(int index) {
    if (index < 0 || index >= Count) return;
    const MenuEntry& entry = entries_[static_cast<size_t>(index)];
    // The placeholder is visible but disabled; testing both keeps its caption from being opened as
    // a path.
    if (!entry.visible || !entry.enabled) return;
    // The file replaces the document and its history: unsaved changes first.
    if (!files_.AskSaveChanges()) return;
    files_.open(entry.caption);
}

}  // namespace tl
