#pragma once
#include <QApplication>
#include <memory>

#include "platform/qt/FontConfigWarmUp.h"

namespace tl {

class QtPlatform;
class Editor;
class Form1;

// The editor as a program: the application, the real platform, the model
// and the main window, started from the command line.
class EditorProgram {
public:
    EditorProgram(int& argc, char** argv);
    ~EditorProgram();

    QApplication& application() { return app_; }
    // Runs the start-up with the program's arguments; false when the program
    // must end at once (another instance runs, or a start-up check failed).
    bool start();

private:
    FontConfigWarmUp fonts_;  // first: it runs while the application starts
    QApplication app_;
    int argc_;
    char** argv_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<Form1> window_;
};

}  // namespace tl
