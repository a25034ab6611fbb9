#pragma once
#include <string>
#include <vector>

#include "ui/IniFile.h"
#include "ui/LanguagePack.h"

namespace tl {

class Editor;

// The main window's side of the language packs: the language list, the pack
// change, and applying the active pack to the main window and the messages.
// The active pack is the editor's LanguageName and LanguageFile.
class Languages {
public:
    static constexpr const char* FallbackLanguage = "English";

    explicit Languages(Editor& editor) : editor_(editor) {}

    // The language list (`ImgL` and `LstLang`): one item per pack, and the
    // selected item (-1 when the list is empty).
    std::vector<PackListItem> items;
    int selected = -1;

    // Start-up: LanguageName from the "Lang" setting, LanguageFile,
    // `Load_Language`, `ApplyLanguage` on the main window, `LoadMessages`.
    void startUp();

    // Fills the language list from the Languages folder and selects the item
    // whose name equals LanguageName exactly, else the first item.
    void Load_Language();

    // The main window's caption and texts from the active pack.
    void ApplyLanguage();
    // Rebuilds the message table from the active pack.
    void LoadMessages();

    // The user picked list item `index`: the pack change.
    void LstLang_Click(int index);

    // The active pack, read now.
    IniFile activePack() const { return readPack(languageFile_()); }
    std::string LookUpToolTip(const std::string& buttonName) const;

    std::string languagesFolder() const;

private:
    // Sets LanguageName and LanguageFile; a name without a pack falls back to
    // the English pack (the file, else the built-in one).
    void selectLanguage(const std::string& name);
    const std::string& languageFile_() const;
    // Selects the item named exactly `name`, else the first item.
    void selectItemOf(const std::string& name);

    Editor& editor_;
};

}  // namespace tl
