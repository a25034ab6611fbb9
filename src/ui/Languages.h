#pragma once
#include "resources/PackSource.h"
#include <string>
#include <vector>

#include "resources/IniFile.h"
#include "resources/LanguagePack.h"

namespace tl {

class EditorServices;
struct DocumentTitle;
class RecentFiles;
class ColourPanel;

// The main window's side of the language packs: the language list, the pack
// change, and applying the active pack to the main window and the messages.
class Languages : public PackSource {
public:
    static constexpr const char* FallbackLanguage = "English";

    Languages(EditorServices& services, DocumentTitle& title, RecentFiles& recentFiles, ColourPanel& colours) : services_(services), title_(title), recentFiles_(recentFiles), colours_(colours) {}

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
    void chooseLanguage(int index);

    // The active pack, read now.
    // The active pack: its name and its file (empty for the built-in English).
    std::string LanguageName;
    std::string LanguageFile;

    // PackSource
    IniFile activePack() const override { return readPack(LanguageFile); }
    const std::string& activeLanguageName() const override { return LanguageName; }
    std::string LookUpToolTip(const std::string& buttonName) const override;

    std::string languagesFolder() const;

private:
    // Sets LanguageName and LanguageFile; a name without a pack falls back to
    // the English pack (the file, else the built-in one).
    void selectLanguage(const std::string& name);
    // Selects the item named exactly `name`, else the first item.
    void selectItemOf(const std::string& name);

    EditorServices& services_;
    DocumentTitle& title_;
    RecentFiles& recentFiles_;
    ColourPanel& colours_;
};

}  // namespace tl
