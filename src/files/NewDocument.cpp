#include "files/NewDocument.h"

#include "shell/Editor.h"

namespace tl {

void NewDocument::mnuNew_Click() {
    if (!editor_.opener.AskSaveChanges()) return;
    Document& doc = editor_.doc;
    editor_.history.PushUndo();
    editor_.history.ClearHistory();
    editor_.tools.setSwitchesFalse();

    doc.picReal.empty();
    doc.picContainer.empty();
    doc.MyPaint();
    doc.picReal.setBackground(doc.TransparentColor);
    doc.picContainer.setBackground(doc.TransparentColor);

    // The empty canvas gets the dark olive grid, whatever the background.
    doc.drawGrid(Document::GridColour);

    const std::string& untitled = editor_.messages.message(10);
    editor_.lblPath = untitled;
    editor_.caption = untitled + " - Icon Editor";
    editor_.txtTitle = untitled;

    editor_.view().refreshWindow();
    editor_.tools.cmdPencil_Click();
    editor_.history.PushUndo();
    doc.DocumentModified = false;
    editor_.view().refreshWindow();
}

}  // namespace tl
