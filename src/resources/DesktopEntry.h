#pragma once
#include <optional>
#include <string>

namespace tl {

// The program's reverse-DNS id, shared by its desktop entry, its AppStream
// metadata (packaging/) and the application id its windows carry.
inline constexpr const char* DesktopId = "org.tesselink.Tesselink";
// The desktop entry through which the desktop offers the program for icon,
// cursor and animated-cursor files, and opens them with "/open FILE".
inline constexpr const char* DesktopEntryName = "org.tesselink.Tesselink.desktop";
// The type whose default opener Associate makes the program.
inline constexpr const char* IconMimeType = "image/vnd.microsoft.icon";
// The executable's fixed file name.
inline constexpr const char* ExecutableName = "tesselink";

// `path` as one argument of an entry's Exec line: in double quotes, with the
// characters that the quoting and the file's own escapes give a meaning
// ("\"", "`", "$", "\\" and "%") escaped, so the desktop runs exactly that
// file. Nothing when the path cannot be written there: a control character
// (a line break would end the line) or bytes that are not UTF-8.
std::optional<std::string> execArgument(const std::string& path);

// The entry's text. `program` is the Exec line's program as it is to be
// written: "tesselink" for the installed entry, an `execArgument` for the
// association of a particular executable.
std::string desktopEntryText(const std::string& program);

}  // namespace tl
