#include "shell/widgets/EditorProgram.h"

#include <QEvent>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/qt/QtPlatform.h"
#include "editor/Editor.h"
#include "core/PathNames.h"
#include "shell/widgets/Form1.h"
#include "resources/DesktopEntry.h"
#include "ui/widgets/DrawnIconStyle.h"
#include "ui/widgets/ProgramIcon.h"

namespace tl {

namespace {

// Runs `then` once, from the event loop, after the watched window's first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QObject* window, std::function<void()> then) : QObject(window), then_(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                then_();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

}  // namespace

EditorProgram::EditorProgram(int& argc, char** argv) : app_(argc, argv), argc_(argc), argv_(argv) {
    fonts_.applicationStarted();
    QApplication::setStyle(new DrawnIconStyle);
    QApplication::setApplicationName("Tesselink");
    // Ties the windows to the installed desktop entry (its name and icon in the task bar).
    QGuiApplication::setDesktopFileName(DesktopId);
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
    if (!editor_->Load(commandLinePath(args))) return false;
    // The program's icon is drawn once the window has been painted: the
    // window manager shows it, and the window need not wait for it.
    auto* iconAfterPaint = new AfterFirstPaint(window_.get(), [] { QApplication::setWindowIcon(programIcon()); });
    window_->installEventFilter(iconAfterPaint);
    return true;
}

}  // namespace tl
