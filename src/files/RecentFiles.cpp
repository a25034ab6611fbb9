#include "files/RecentFiles.h"

#include "shell/Editor.h"

namespace tl {

void RecentFiles::LoadRecnetFiles() {
    for (int i = 0; i < Count; ++i) {
        MenuEntry& entry = entries_[static_cast<size_t>(i)];
        entry.caption = editor_.platform.getSetting(Editor::AppName, Section, std::to_string(i), "");
        entry.visible = !entry.caption.empty();
        entry.enabled = entry.visible;
    }
    if (!entries_[0].visible) entries_[0] = MenuEntry{"Recent Files", true, false};
    editor_.view().refreshWindow();
}

void RecentFiles::add(const std::string& path) {
    Platform& p = editor_.platform;
    for (int k = Count - 1; k >= 1; --k)
        p.saveSetting(Editor::AppName, Section, std::to_string(k),
                      p.getSetting(Editor::AppName, Section, std::to_string(k - 1), ""));
    p.saveSetting(Editor::AppName, Section, "0", path);
    LoadRecnetFiles();
}

void RecentFiles::mnuRecentFiles_Click(int index) {
    if (index < 0 || index >= Count) return;
    const MenuEntry& entry = entries_[static_cast<size_t>(index)];
    if (!entry.visible || !entry.enabled) return;
    editor_.opener.OPEN_FILE(entry.caption);
}

}  // namespace tl
