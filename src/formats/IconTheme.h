#pragma once
#include <optional>
#include <string>

#include "core/Image.h"

namespace tl {

// The desktop's icon theme, where the icon of a file type comes from. Both
// give a size x size picture with alpha, or nothing.
class IconTheme {
public:
    virtual ~IconTheme() = default;
    // A named theme icon, or an icon file given by its absolute path.
    virtual std::optional<Image> themeIcon(const std::string& name, int size) = 0;
    // The icon of the file's type (by its MIME type), else a generic file icon.
    virtual std::optional<Image> fileTypeIcon(const std::string& path, int size) = 0;
};

}  // namespace tl
