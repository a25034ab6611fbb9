#pragma once
#include <string>
#include <vector>

#include "resources/IniFile.h"

namespace tl {

class MessageTable;

// The routines of the language packs: one ini file per language in the
// Languages folder of the data folder, with a flag picture beside it.

// Highest message count taken from a pack; a larger "Count" is cut to it so a
// damaged pack cannot make the table grow without bound.
constexpr int MaxMessageCount = 10000;

// The pack file of a language name: "<name>.ini" in `languagesFolder`, found
// without regard to case. Empty when the name is not a plain file name (it
// could lead outside the folder) or no such pack exists.
std::string packFileFor(const std::string& languagesFolder, const std::string& name);

// The pack's texts, read from the file now. An empty `languageFile` stands for
// the English pack built into the program, used when no pack can be found.
IniFile readPack(const std::string& languageFile);

// Rebuilds the table from the pack's [MSGX] section: entries 0 to Count,
// entry 0 empty, each missing message "Defalut".
void LoadMessages(const IniFile& pack, MessageTable& table);

// A skinned button's tooltip from the pack's [ToolTips] section; the name
// itself when the pack has none.
std::string LookUpToolTip(const std::string& name, const std::string& languageFile);

// The pack's language as an ISO 639 code for the toolkit's own texts: the
// pack's [Language] Code= when it has one, else known pack names (Deutsch,
// English, Español, Français), else "en".
std::string languageCode(const IniFile& pack, const std::string& packName);

// A window's caption (its name when missing) and a control's text (empty when
// missing). `control` is the control's name, with "_index" for an array member.
std::string windowCaption(const IniFile& pack, const std::string& window);
std::string controlText(const IniFile& pack, const std::string& window, const std::string& control);

// One pack of the language list: its name (the file name without ".ini"),
// the file, and its flag picture (empty when the picture is missing).
struct PackListItem {
    std::string name;
    std::string file;
    std::string flag;
};

// The packs of the folder, in alphabetical order; none when it is missing.
std::vector<PackListItem> listPacks(const std::string& languagesFolder);

}  // namespace tl
