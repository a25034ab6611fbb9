#pragma once
#include <string>

namespace tl {

class IconTheme;

// The desktop icon theme lives in a small module that links Qt's GUI
// library, so that only an extract of a file without an icon of its own
// pays for loading it. The module is looked for beside the executable (a
// build tree), then in the installed module folder. Nothing when it cannot
// be loaded.
IconTheme* loadIconThemeModule();

// The name of the function the module exports.
inline constexpr const char* IconThemeEntryPoint = "tesselink_icon_theme";

}  // namespace tl
