/*
 * Builds the set of editor parts a test works on and the language packs behind their messages. The
 * private Owned struct holds the real objects, and the public references of PartServices point
 * into it. Choosing another pack does not refill the message table; loadMessages has to be called
 * after it.
 */
#include "fakes/PartServices.h"

#include "resources/LanguagePack.h"
#include "resources/MessageTable.h"
#include "shell/Document.h"
#include "shell/EditorServices.h"
#include "shell/LanguageView.h"
#include "shell/SkinView.h"
#include "shell/WindowFocus.h"
#include "shell/WindowInterfaces.h"
#include "shell/WindowLife.h"

namespace tl::test {

namespace {

constexpr const char* English = "English";

std::string languagesFolder(Platform& platform) { return platform.dataFolder() + "/Languages"; }

}  // namespace

DataFolderPacks::DataFolderPacks(Platform& platform) : platform_(platform) { choose(English); }

// Name and file change together: a name with no pack file sets both to English, so
// activeLanguageName reports the pack really in use.
void DataFolderPacks::choose(const std::string& name) {
    name_ = name;
    file_ = packFileFor(languagesFolder(platform_), name);
    if (file_.empty()) {
        name_ = English;
        file_ = packFileFor(languagesFolder(platform_), English);
    }
}

IniFile DataFolderPacks::activePack() const { return readPack(file_); }

std::string DataFolderPacks::LookUpToolTip(const std::string& buttonName) const {
    return tl::LookUpToolTip(buttonName, file_);
}

// The order of the members matters: window takes the addresses of the four above it, and services
// is built from messages, doc and window.
struct PartServices::Owned {
    explicit Owned(Platform& platform)
        : window{&life, &focus, &skin, &language, nullptr}, services(platform, messages, doc, window) {}

    WindowLife life;
    WindowFocus focus;
    SkinView skin;
    LanguageView language;
    WindowInterfaces window;
    MessageTable messages;
    Document doc{messages};
    EditorServices services;
};

PartServices::PartServices(Platform& platform)
    : owned_(std::make_unique<Owned>(platform)),
      messages(owned_->messages),
      doc(owned_->doc),
      picture(owned_->doc),
      canvas(owned_->doc),
      readouts(owned_->doc),
      services(owned_->services),
      packs(platform) {
    // The dialogs member is constructed after owned_, so its interface can be filled in only here.
    owned_->window.dialogs = &dialogs.dialogs();
    services.setHistoryRecorder([this] { ++historyEntries; });
    loadMessages();
    // The document as the editor's start leaves it: its size read-out
    // written and its canvas drawn on the transparent colour.
    doc.writeSizeReadout();
    doc.picReal.setBackground(doc.TransparentColor);
    doc.picContainer.setBackground(doc.TransparentColor);
    doc.changed(DocumentChange::Picture);
}

PartServices::~PartServices() = default;

void PartServices::loadMessages() { LoadMessages(packs.activePack(), messages); }

void PartServices::setLanguageView(LanguageView* view) {
    owned_->window.language = view ? view : &owned_->language;
}

}  // namespace tl::test
