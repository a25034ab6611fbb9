#pragma once
#include "resources/MessageTable.h"
#include <string>

namespace tl {

class EditorServices;

// The icon size dialog frmSize: five square sizes or a custom one. OK
// stretches the document to the new size and records it in the history, so
// Undo brings back the old size and pixels. The dialog is kept for the whole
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

    // File menu "Icon Size": shows the dialog modally.
    void open();
    void chooseSize(int index);
    // True when the dialog closes; a custom size out of its limits shows
    // message 35, 36 or 37 and leaves it open.
    bool confirm();
    void cancel() {}
    // Lays the document out at IconWidth x IconHeight and records it: one
    // step of the history, and a change of the document.
    void DoOK();

private:
    bool refuse(Msg message);

    EditorServices& services_;
};

}  // namespace tl
