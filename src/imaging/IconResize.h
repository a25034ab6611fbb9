#pragma once
#include <optional>
#include <string>

#include "resources/MessageTable.h"
#include "shell/DialogAnswers.h"

namespace tl {

class EditorServices;

// The icon size dialog frmSize: five square sizes or a custom one. Its OK
// returns the size; the document is stretched to it and the change recorded
// in the history, so Undo brings back the old size and pixels. The dialog is kept for the whole
// run: its choice and texts are the ones left from its last use.
class IconResize {
public:
    static constexpr int Sizes[] = {16, 24, 32, 48, 64};
    static constexpr int Custom = 5;

    explicit IconResize(EditorServices& services) : services_(services) {}

    int chosen = 2;  // optSize 0..5; -1 none
    std::string lblW = "32";
    std::string lblH = "32";
    bool customEnabled = false;  // lblW and lblH take input

    // File menu "Icon Size": shows the dialog modally and lays the document
    // out at the size it returns.
    void open();
    void chooseSize(int index);
    // OK: the size chosen, which closes the dialog; a custom size out of its
    // limits shows message 35, 36 or 37 and gives none, leaving it open.
    std::optional<IconSize> confirm();
    void cancel() {}
    // Lays the document out at `size` (DoOK).
    void resizeTo(IconSize size);
    // Lays the document out at IconWidth x IconHeight and records it: one
    // step of the history, and a change of the document.
    void DoOK();

private:
    std::optional<IconSize> refuse(Msg message);

    EditorServices& services_;
};

}  // namespace tl
