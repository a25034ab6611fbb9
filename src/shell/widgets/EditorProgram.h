#pragma once
#include <memory>

namespace tl {

class QtPlatform;
class Editor;
class Form1;

// The editor as a program: the real platform, the model and the main window,
// started from the command line. The application object must exist first.
class EditorProgram {
public:
    EditorProgram();
    ~EditorProgram();

    // Runs the start-up with the program's arguments; false when the program
    // must end at once (another instance runs, or a start-up check failed).
    bool start(int argc, char** argv);

private:
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<Form1> window_;
};

}  // namespace tl
