#include "shell/widgets/EditorProgram.h"

#include <string>
#include <vector>

#include "platform/qt/QtPlatform.h"
#include "shell/Editor.h"
#include "shell/PathNames.h"
#include "shell/widgets/Form1.h"
#include "ui/widgets/DrawnIconStyle.h"
#include "ui/widgets/ProgramIcon.h"

namespace tl {

EditorProgram::EditorProgram(int& argc, char** argv) : app_(argc, argv), argc_(argc), argv_(argv) {
    fonts_.applicationStarted();
    QApplication::setStyle(new DrawnIconStyle);
    QApplication::setApplicationName("Tesselink");
    QApplication::setWindowIcon(programIcon());
    // Ties the windows to the installed desktop entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName("tesselink");
    platform_ = std::make_unique<QtPlatform>();
    editor_ = std::make_unique<Editor>(*platform_);
    window_ = std::make_unique<Form1>(*editor_);
    platform_->setDialogParent(window_.get());
}

EditorProgram::~EditorProgram() {
    // The window goes first: it refers to the editor, which refers to the platform.
    window_.reset();
    editor_.reset();
    platform_.reset();
    fonts_.finish();  // the worker may use the application, which goes next
}

bool EditorProgram::start() {
    std::vector<std::string> args;
    for (int i = 1; i < argc_; ++i) args.emplace_back(argv_[i]);
    return editor_->Load(commandLinePath(args));
}

}  // namespace tl
