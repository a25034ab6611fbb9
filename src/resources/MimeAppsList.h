#pragma once
#include <string>

namespace tl {

// The text of a user's mimeapps.list with `desktopId` as the default
// application for `mimeType`: the type's line in [Default Applications] is
// replaced (a repeated one dropped), else added at the end of that section,
// which is added when missing. Every other line stays exactly as it was.
std::string withDefaultApplication(const std::string& text, const std::string& mimeType,
                                   const std::string& desktopId);

}  // namespace tl
