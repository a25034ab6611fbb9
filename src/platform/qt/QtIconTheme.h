#pragma once
#include "formats/IconTheme.h"

namespace tl {

// The freedesktop icon theme through Qt's QIcon: named icons, icon files and
// the icon of a file's MIME type. Needs a QGuiApplication, never a screen.
class QtIconTheme : public IconTheme {
public:
    std::optional<Image> themeIcon(const std::string& name, int size) override;
    std::optional<Image> fileTypeIcon(const std::string& path, int size) override;
};

}  // namespace tl
