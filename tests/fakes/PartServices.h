#pragma once
#include <memory>
#include <string>

#include "fakes/ScriptedDialogs.h"
#include "platform/Platform.h"
#include "resources/PackSource.h"

namespace tl {
class LanguageView;
class MessageTable;
class Document;
class DocumentPicture;
class CanvasRaster;
class Readouts;
class EditorServices;
}  // namespace tl

namespace tl::test {

// The active language pack for a part's test: a pack of the platform's data
// folder by name (English until another is chosen), read when asked.
class DataFolderPacks : public PackSource {
public:
    explicit DataFolderPacks(Platform& platform);
    // Makes the pack of that name the active one (English when it has none).
    void choose(const std::string& name);
    const std::string& file() const { return file_; }

    IniFile activePack() const override;
    const std::string& activeLanguageName() const override { return name_; }
    std::string LookUpToolTip(const std::string& buttonName) const override;

private:
    Platform& platform_;
    std::string name_;
    std::string file_;
};

// What a part of the editor takes, without the rest of the editor: the
// message table (the English pack's messages), a started 32 x 32 document
// by part, the main window's interfaces doing nothing, the scripted dialogs,
// the active pack, and the services over them, on the test's platform. A
// test makes the part it tests from these and the few collaborators the
// part names. Recording a history entry is counted.
class PartServices {
    struct Owned;
    std::unique_ptr<Owned> owned_;  // made first: the references below point into it

public:
    explicit PartServices(Platform& platform);
    ~PartServices();
    PartServices(const PartServices&) = delete;
    PartServices& operator=(const PartServices&) = delete;

    MessageTable& messages;
    Document& doc;  // the whole, for a test that changes the size
    DocumentPicture& picture;
    CanvasRaster& canvas;
    Readouts& readouts;
    EditorServices& services;
    ScriptedDialogs dialogs;
    DataFolderPacks packs;
    int historyEntries = 0;

    // The messages of the active pack again, after `packs` chose another.
    void loadMessages();
    // Makes `view` the window's language side the part asks (null: one that
    // does nothing).
    void setLanguageView(LanguageView* view);
};

}  // namespace tl::test
