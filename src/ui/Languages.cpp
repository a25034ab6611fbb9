#include "ui/Languages.h"

#include "shell/Editor.h"

namespace tl {

namespace {
constexpr const char* SettingsSection = "ComDiaSettings";
constexpr const char* SettingsKey = "Lang";
constexpr const char* MainWindow = "Form1";
}  // namespace

std::string Languages::languagesFolder() const { return editor_.platform.dataFolder() + "/Languages"; }

const std::string& Languages::languageFile_() const { return editor_.LanguageFile; }

void Languages::selectLanguage(const std::string& name) {
    editor_.LanguageName = name;
    editor_.LanguageFile = packFileFor(languagesFolder(), name);
    if (editor_.LanguageFile.empty()) {
        editor_.LanguageName = FallbackLanguage;
        editor_.LanguageFile = packFileFor(languagesFolder(), FallbackLanguage);
    }
}

void Languages::startUp() {
    selectLanguage(editor_.platform.getSetting(Editor::AppName, SettingsSection, SettingsKey, FallbackLanguage));
    Load_Language();
    ApplyLanguage();
    LoadMessages();
}

void Languages::Load_Language() {
    items = listPacks(languagesFolder());
    selectItemOf(editor_.LanguageName);
    editor_.view().languageListChanged();
}

void Languages::selectItemOf(const std::string& name) {
    selected = -1;
    for (size_t i = 0; i < items.size() && selected < 0; ++i)
        if (items[i].name == name) selected = static_cast<int>(i);
    if (selected < 0 && !items.empty()) selected = 0;
}

void Languages::ApplyLanguage() {
    const IniFile pack = activePack();
    // The texts the main window shows from the model; the window sets the rest.
    editor_.caption = windowCaption(pack, MainWindow);
    editor_.txtTitle = controlText(pack, MainWindow, "txtTitle");
    editor_.lblPath = controlText(pack, MainWindow, "lblPath");
    editor_.doc.lblD = controlText(pack, MainWindow, "lblD");
    editor_.doc.lblRGB = controlText(pack, MainWindow, "lblRGB");
    editor_.doc.lblMsePos = controlText(pack, MainWindow, "lblMsePos");
    editor_.colours.Label5 = controlText(pack, MainWindow, "Label5");
    editor_.view().applyLanguage(pack);
    editor_.platform.setToolkitLanguage(languageCode(pack, editor_.LanguageName));
    editor_.view().refreshWindow();
}

void Languages::LoadMessages() { tl::LoadMessages(activePack(), editor_.messages); }

void Languages::LstLang_Click(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // The pack gives the window its words, not a new document: a named
    // document keeps its name, and the read-outs keep what they show.
    const bool untitled = editor_.lblPath == editor_.messages.message(10);
    const std::string path = editor_.lblPath;
    const bool ownTransparent = editor_.doc.TransparentColor != Document::DefaultTransparent;
    selectLanguage(items[static_cast<size_t>(index)].name);
    selectItemOf(editor_.LanguageName);
    ApplyLanguage();
    LoadMessages();
    if (!untitled) {
        editor_.lblPath = path;
        editor_.showDocumentName();
    }
    editor_.doc.rewriteReadouts();
    if (ownTransparent) editor_.colours.describeTransparentColour();
    editor_.platform.saveSetting(Editor::AppName, SettingsSection, SettingsKey, editor_.LanguageName);
    editor_.view().languageListChanged();
    // The pack replaced the recent-file captions: show the files again.
    editor_.recentFiles.LoadRecnetFiles();
    editor_.view().refreshWindow();
}

std::string Languages::LookUpToolTip(const std::string& buttonName) const {
    return tl::LookUpToolTip(buttonName, languageFile_());
}

}  // namespace tl
