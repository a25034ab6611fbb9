/*
 * Selects a language pack and spreads its texts over the title, read-outs, colour panel, messages
 * and window. Start-up reads the saved name, falls back if that pack has no file, then lists the
 * packs and applies the chosen one. A later choice repeats the selection, but first sets aside
 * what the user must not lose, because applying a pack overwrites the path label and captions.
 */
#include "ui/Languages.h"

#include "shell/EditorServices.h"
#include "shell/LanguageView.h"
#include "imaging/ColourPanel.h"
#include "files/RecentFiles.h"
#include "shell/DocumentTitle.h"
#include "shell/DocumentPicture.h"
#include "shell/Readouts.h"

namespace tl {

namespace {
constexpr const char* SettingsSection = "ComDiaSettings";
constexpr const char* SettingsKey = "Lang";
constexpr const char* MainWindow = "Form1";
}  // namespace

std::string Languages::languagesFolder() const { return services_.platform.dataFolder() + "/Languages"; }

// Name and file are set together. If the fallback has no file either, LanguageFile stays empty
// while LanguageName holds the fallback's name.
void Languages::selectLanguage(const std::string& name) {
    LanguageName = name;
    LanguageFile = packFileFor(languagesFolder(), name);
    if (LanguageFile.empty()) {
        LanguageName = FallbackLanguage;
        LanguageFile = packFileFor(languagesFolder(), FallbackLanguage);
    }
}

void Languages::startUp() {
    selectLanguage(services_.platform.getSetting(EditorServices::AppName, SettingsSection, SettingsKey, FallbackLanguage));
    Load_Language();
    ApplyLanguage();
    LoadMessages();
}

void Languages::Load_Language() {
    items = listPacks(languagesFolder());
    selectItemOf(LanguageName);
    services_.languageView().languageListChanged();
}

void Languages::selectItemOf(const std::string& name) {
    // -1 means nothing found yet and also ends the loop at the first match. An unknown name
    // selects entry 0; only an empty list leaves -1. LanguageName itself is not changed here.
    selected = -1;
    for (size_t i = 0; i < items.size() && selected < 0; ++i)
        if (items[i].name == name) selected = static_cast<int>(i);
    if (selected < 0 && !items.empty()) selected = 0;
}

// Overwrites the path label and read-out captions with the pack's texts, so a caller with a
// document open must save and restore them.
void Languages::ApplyLanguage() {
    const IniFile pack = activePack();
    // The texts the main window shows from the model; the window sets the rest.
    title_.caption = windowCaption(pack, MainWindow);
    title_.txtTitle = controlText(pack, MainWindow, "txtTitle");
    title_.lblPath = controlText(pack, MainWindow, "lblPath");
    services_.readouts.lblD = controlText(pack, MainWindow, "lblD");
    services_.readouts.lblRGB = controlText(pack, MainWindow, "lblRGB");
    services_.readouts.lblMsePos = controlText(pack, MainWindow, "lblMsePos");
    colours_.transparentColourCaption = controlText(pack, MainWindow, "Label5");
    services_.languageView().applyLanguage(pack);
    services_.platform.setToolkitLanguage(languageCode(pack, LanguageName));
    services_.picture.changed(DocumentChange::Language | DocumentChange::Title | DocumentChange::Readouts);
}

// The tl:: is needed: inside the class, the plain name would find this method instead of the free
// function.
void Languages::LoadMessages() { tl::LoadMessages(activePack(), services_.messages); }

void Languages::chooseLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    // The pack gives the window its words, not a new document: a named
    // document keeps its name, and the read-outs keep what they show.
    const bool untitled = title_.lblPath == services_.messages.message(Msg::Untitled);
    // Copied before ApplyLanguage replaces it. The untitled test above must also come first, as it
    // compares with the old pack's message, which LoadMessages replaces.
    const std::string path = title_.lblPath;
    const bool ownTransparent = services_.picture.TransparentColor != DocumentPicture::DefaultTransparent;
    selectLanguage(items[static_cast<size_t>(index)].name);
    // Selects by LanguageName, not by `index`, since selectLanguage may have fallen back to
    // another pack.
    selectItemOf(LanguageName);
    ApplyLanguage();
    LoadMessages();
    if (!untitled) {
        title_.lblPath = path;
        title_.showDocumentName();
    }
    services_.readouts.rewriteReadouts();
    // A colour still at the default keeps the caption the pack has just supplied.
    if (ownTransparent) colours_.describeTransparentColour();
    // Saves the name in effect, so after a fallback the fallback is what the next start reads.
    services_.platform.saveSetting(EditorServices::AppName, SettingsSection, SettingsKey, LanguageName);
    services_.languageView().languageListChanged();
    // The pack replaced the recent-file captions: show the files again.
    recentFiles_.loadRecentFiles();
    services_.picture.changed(DocumentChange::Language | DocumentChange::Commands);
}

std::string Languages::LookUpToolTip(const std::string& buttonName) const {
    return tl::LookUpToolTip(buttonName, LanguageFile);
}

}  // namespace tl
