#pragma once
#include <array>
#include <string>

namespace tl {

class EditorServices;
class FileCommands;

// The recent-files list: six paths in the settings section "RecentFiles"
// (key "0" newest), shown as the File menu entries mnuRecentFiles_0 to _5.
class RecentFiles {
public:
    static constexpr int Count = 6;
    static constexpr const char* Section = "RecentFiles";

    struct MenuEntry {
        std::string caption;
        bool visible = false;
        bool enabled = false;
        bool operator==(const MenuEntry&) const = default;
    };

    RecentFiles(EditorServices& services, FileCommands& files) : services_(services), files_(files) {}

    // Rebuilds the six menu entries from the settings store; with an empty
    // list entry 0 becomes the greyed placeholder "Recent Files".
    void loadRecentFiles();
    // Puts `path` first, shifting the others down (the oldest drops out),
    // and rebuilds the menu.
    void add(const std::string& path);
    // Opens the file of entry `index`: no save question, history kept.
    void openRecent(int index);

    const std::array<MenuEntry, Count>& entries() const { return entries_; }

private:
    EditorServices& services_;
    FileCommands& files_;
    std::array<MenuEntry, Count> entries_{};
};

}  // namespace tl
