#pragma once

namespace tl {

class Editor;
class MainWindow;

// Attaches the main window to the editor: its refresh, life, focus, skin and
// language requests and its dialogs, until the window goes.
void linkMainWindow(MainWindow& window, Editor& editor);

}  // namespace tl
