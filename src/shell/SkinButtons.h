#pragma once
#include <map>
#include <string>

#include "resources/SkinFile.h"

namespace tl {

class EditorServices;

// The named toolbar and tool-box buttons of the skin: the skin file that
// draws them and their enabled states, mirrored on the main window.
class SkinButtons {
public:
    explicit SkinButtons(EditorServices& services) : services_(services) {}

    // Start-up: loads the skin file, hands it to the window, and disables
    // "Cut", "Copy", "Paste" and "Delete".
    void setUpSkin();
    std::string skinFilePath() const;
    const SkinFile& skin() const { return skin_; }

    // Enables or disables the named button (every other button keeps its state).
    void enableSkinButton(const std::string& name, bool enabled);
    bool skinButtonEnabled(const std::string& name) const;

private:
    EditorServices& services_;
    SkinFile skin_;
    std::map<std::string, bool> disabled_;
};

}  // namespace tl
