/*
 * Replaces the open document with an empty, untitled one. A refusal at the question about unsaved
 * changes returns before anything is touched.
 */
#include "files/NewDocument.h"

#include "shell/EditorServices.h"
#include "shell/Tools.h"
#include "imaging/History.h"
#include "files/FileCommands.h"
#include "shell/DocumentTitle.h"
#include "shell/Document.h"

namespace tl {

void NewDocument::create() {
    if (!files_.AskSaveChanges()) return;
    Document& doc = services_.doc;
    services_.PushUndo();
    history_.ClearHistory();
    tools_.dropTool();

    files_.keptImages = {};  // a new document has one image
    doc.startEmptyPicture();

    const std::string& untitled = services_.messages.message(Msg::Untitled);
    title_.lblPath = untitled;
    title_.caption = untitled + " - Icon Editor";
    title_.txtTitle = untitled;

    // Announced only once the three title fields are set, so listeners read the new name.
    doc.changed(DocumentChange::Title);
    files_.documentReplaced("");
}

}  // namespace tl
