/*
 * Joins the file commands through pointers that stay null until attach; a call through an
 * unattached one is skipped. AskSaveChanges guards the document, and documentReplaced settles the
 * state after a new one is in place.
 */
#include "files/FileCommands.h"

#include "files/FileSave.h"
#include "files/OpenFile.h"
#include "files/RecentFiles.h"
#include "imaging/History.h"
#include "shell/EditorServices.h"
#include "shell/Tools.h"
#include "shell/DocumentPicture.h"

namespace tl {

bool FileCommands::AskSaveChanges() {
    if (!services_.picture.DocumentModified) return true;
    const MessageTable& m = services_.messages;
    const MsgAnswer answer = services_.platform.messageBox(m.message(Msg::SaveChangesFirst), MsgButtons::YesNoCancel,
                                                           MsgIcon::Question, m.message(Msg::SaveChangesFirstTitle));
    if (answer == MsgAnswer::Cancel) return false;
    // Going on after a save that did not complete would discard the work
    // the user just asked to keep.
    if (answer == MsgAnswer::Yes) return saveAs();
    // The answer was No: the caller goes on and the changes are dropped.
    return true;
}

// Without an attached FileSave this is false, so a Yes in AskSaveChanges then stops the caller.
bool FileCommands::saveAs() { return save_ && save_->saveAs(); }

void FileCommands::remember(const std::string& path) {
    if (recent_) recent_->add(path);
}

void FileCommands::open(const std::string& path) {
    if (opener_) opener_->openFile(path);
}

void FileCommands::documentReplaced(const std::string& file) {
    if (tools_) tools_->select(ToolId::Pencil);
    if (history_) history_->ClearHistory();
    // Has to follow ClearHistory, which would otherwise drop the new document's own entry.
    services_.PushUndo();
    services_.picture.DocumentModified = false;
    if (!file.empty()) remember(file);
    services_.picture.changed(DocumentChange::Title | DocumentChange::Modified | DocumentChange::Tools | DocumentChange::Commands);
}

}  // namespace tl
