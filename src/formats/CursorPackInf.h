#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "formats/ReadResult.h"

namespace tl {

// The install files (.inf) that come with Windows cursor packs: which file
// of the pack is which pointer role.

// The roles of a cursor scheme, in the order a scheme's registry line lists
// them.
inline constexpr std::array<std::string_view, 17> CursorRoles = {
    "pointer", "help", "work", "busy", "cross", "text", "hand", "unavailable", "vert",
    "horz", "dgn1", "dgn2", "move", "alternate", "link", "pin", "person"};

struct CursorPackInf {
    std::string schemeName;                   // empty when the file names none
    std::map<std::string, std::string> files;  // role -> file name, without folders
};

// Reads the text of an .inf: the scheme line under "Control Panel\Cursors\Schemes"
// (its 17 comma-separated files, one per role), the per-role values
// under "Control Panel\Cursors" (Arrow, Help, AppStarting, ...), and, when
// neither names a role, a [Strings] variable named after it. %variables%
// are resolved from [Strings] without regard to case; directory ids (%10%)
// and folder prefixes are dropped, leaving file names. A control character
// (NUL, escape, a stray line break) ends its line, so no name or path taken
// from the file holds one. Lines the reader does not know are skipped; it
// refuses only values that expand past 64 KB, through more than 4 levels of
// variables, or past 4 MB together (one line saying which).
ReadResult<CursorPackInf> parseCursorPackInf(std::string_view text);

}  // namespace tl
