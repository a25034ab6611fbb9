#pragma once
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/FontConfigWarmUp.h"

namespace tl {

class QtPlatform;
class HandOverServer;
class Editor;
class MainWindow;

// The editor as a program: the application, the real platform, the model
// and the main window, started from the command line.
class EditorProgram {
public:
    EditorProgram(int& argc, char** argv);
    ~EditorProgram();

    QApplication& application() { return app_; }
    enum class Start {
        Running,     // the editor runs: go on to the event loop
        HandedOver,  // another editor runs and took the file: end with 0
        Failed,      // another editor holds the lock and did not take it: end with 1
        Ended,       // a start-up check failed and said so: end with 0
    };
    // Runs the start-up with the program's arguments.
    Start start();

private:
    Start handOver(const std::string& file);
    void listenForHandOvers();
    void openHandedFiles();

    FontConfigWarmUp fonts_;  // first: it runs while the application starts
    QApplication app_;
    int argc_;
    char** argv_;
    std::unique_ptr<QtPlatform> platform_;
    std::unique_ptr<Editor> editor_;
    std::unique_ptr<MainWindow> window_;
    HandOverServer* handOvers_ = nullptr;              // owned by the window
    std::vector<std::vector<std::string>> handed_;   // taken, waiting for no dialog to be open
};

}  // namespace tl
