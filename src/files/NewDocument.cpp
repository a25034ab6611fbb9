#include "files/NewDocument.h"

#include "shell/EditorServices.h"
#include "shell/EditorView.h"
#include "shell/Tools.h"
#include "imaging/History.h"
#include "files/FileCommands.h"
#include "shell/DocumentTitle.h"

namespace tl {

void NewDocument::create() {
    if (!files_.AskSaveChanges()) return;
    Document& doc = services_.doc;
    services_.PushUndo();
    history_.ClearHistory();
    tools_.dropTool();

    files_.keptImages = {};  // a new document has one image
    doc.setPictureHasAlpha(false);
    doc.picReal.empty();
    doc.picContainer.empty();
    doc.drawCanvas();
    doc.picReal.setBackground(doc.TransparentColor);
    doc.picContainer.setBackground(doc.TransparentColor);

    // The empty canvas gets the dark olive grid, whatever the background.
    doc.drawGrid(Document::GridColour);

    const std::string& untitled = services_.messages.message(Msg::Untitled);
    title_.lblPath = untitled;
    title_.caption = untitled + " - Icon Editor";
    title_.txtTitle = untitled;

    services_.view().refreshWindow();
    files_.documentReplaced("");
}

}  // namespace tl
