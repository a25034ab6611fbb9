#pragma once
#include <string>

namespace tl {

class SkinFile;

// The skin's buttons and the menus' states, as the window shows them. The Qt
// window implements it; tests use the do-nothing default or record the calls.
class SkinView {
public:
    virtual ~SkinView() = default;
    // Enables or disables a named toolbar button ("Undo", "Redo", "Cut" ...).
    virtual void enableSkinButton(const std::string& /*name*/, bool /*enabled*/) {}
    // Builds the toolbar and the tool box from the skin (or plainly, when the
    // skin is missing or incomplete) and gives the window its look.
    virtual void applySkin(const SkinFile& /*skin*/) {}
    // Whether the named menu item (for example "mnuSave") is enabled.
    virtual bool menuItemEnabled(const std::string& /*name*/) const { return true; }
};

}  // namespace tl
