/*
 * Loads the skin and keeps each named button's enabled state in step with the window, recording a
 * change in its own map before passing it on.
 */
#include "shell/SkinButtons.h"

#include "shell/EditorServices.h"
#include "shell/SkinView.h"

namespace tl {

std::string SkinButtons::skinFilePath() const { return services_.platform.dataFolder() + "/skin.ini"; }

void SkinButtons::setUpSkin() {
    skin_ = SkinFile::load(skinFilePath());
    services_.skinView().applySkin(skin_);
    // Comes after applySkin, which builds the buttons these calls act on.
    for (const char* name : {"Cut", "Copy", "Paste", "Delete"}) enableSkinButton(name, false);
}

void SkinButtons::enableSkinButton(const std::string& name, bool enabled) {
    disabled_[name] = !enabled;
    services_.skinView().enableSkinButton(name, enabled);
}

bool SkinButtons::skinButtonEnabled(const std::string& name) const {
    const auto it = disabled_.find(name);
    // A name that was never set counts as enabled.
    return it == disabled_.end() || !it->second;
}

}  // namespace tl
