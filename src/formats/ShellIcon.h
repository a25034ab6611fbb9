#pragma once
#include <optional>
#include <string>

#include "core/Image.h"

namespace tl {

class IconTheme;

// The icon the desktop shows for a file, as a size x size picture with alpha:
// a Windows program's or library's own icon, an icon or cursor file's first
// image, a desktop entry's Icon=, else the icon of the file's type.
// `languageId` is the Windows language whose program icon is preferred.
// Only regular files are read.
std::optional<Image> shellIconOf(const std::string& path, IconTheme& theme, int languageId, int size = 32);

// The size x size picture that extracting a file's icon gives: the shell
// icon drawn over `background`, or only the background when there is none.
Image extractedPicture(const std::string& path, IconTheme& theme, int languageId, Colour background, int size = 32);

}  // namespace tl
