#include "windows/main/EditorProgram.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/qt/HandOverChannel.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/Windowing.h"
#include "editor/Editor.h"
#include "files/OpenFile.h"
#include "core/PathNames.h"
#include "windows/main/MainWindow.h"
#include "resources/DesktopEntry.h"
#include "windows/common/DrawnIconStyle.h"
#include "windows/common/ProgramIcon.h"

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
    window_ = std::make_unique<MainWindow>(*editor_);
    platform_->setDialogParent(window_.get());
    keepModalDialogsActive();
}

EditorProgram::~EditorProgram() {
    // The window goes first: it refers to the editor, which refers to the platform.
    window_.reset();
    editor_.reset();
    platform_.reset();
    fonts_.finish();  // the worker may use the application, which goes next
}

namespace {

// How long a second start tries to reach the running editor: long enough
// for one that is still starting to begin listening.
constexpr int HandOverWaitMs = 3000;

}  // namespace

EditorProgram::Start EditorProgram::start() {
    std::vector<std::string> args;
    for (int i = 1; i < argc_; ++i) args.emplace_back(argv_[i]);
    const std::string file = commandLinePath(args);
    if (!platform_->acquireSingleInstanceLock()) {
        const Start handed = handOver(file);
        if (handed != Start::Running) return handed;
    }
    if (!editor_->Load(file)) return Start::Ended;
    listenForHandOvers();
    // The program's icon is drawn once the window has been painted: the
    // window manager shows it, and the window need not wait for it.
    auto* iconAfterPaint = new AfterFirstPaint(window_.get(), [] { QApplication::setWindowIcon(programIcon()); });
    window_->installEventFilter(iconAfterPaint);
    return Start::Running;
}

EditorProgram::Start EditorProgram::handOver(const std::string& file) {
    std::vector<std::string> paths;
    if (!file.empty()) {
        // The running editor has a folder of its own: the name travels whole.
        std::error_code ec;
        const std::filesystem::path whole = std::filesystem::absolute(file, ec);
        paths.push_back(ec ? file : whole.lexically_normal().string());
    }
    const std::string folder = platform_->runtimeFolder();
    std::string error;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const int left = std::max(1, HandOverWaitMs - static_cast<int>(clock.elapsed()));
        const HandOverResult result = handOverFiles(folder, paths, left, error);
        if (result == HandOverResult::Taken) return Start::HandedOver;
        if (result == HandOverResult::Refused) break;
        // The editor that held the lock has ended: this one is the editor now.
        if (platform_->acquireSingleInstanceLock()) return Start::Running;
        if (clock.elapsed() >= HandOverWaitMs) break;
        QThread::msleep(50);
    }
    std::cerr << "tesselink: another tesselink runs but did not take "
              << (paths.empty() ? std::string("the request") : paths.front()) << ": " << error << '\n';
    return Start::Failed;
}

void EditorProgram::listenForHandOvers() {
    handOvers_ = new HandOverServer(
        [this](std::vector<std::string> paths) {
            handed_.push_back(std::move(paths));
            // Opened from the event loop, not from inside the socket's reading.
            QTimer::singleShot(0, window_.get(), [this] { openHandedFiles(); });
        },
        window_.get());
    std::string error;
    if (!handOvers_->listen(platform_->runtimeFolder(), error))
        std::cerr << "tesselink: a second start cannot hand its files to this one: " << error << '\n';
}

void EditorProgram::openHandedFiles() {
    // A dialog waits for the user: the files open once it is closed.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        QTimer::singleShot(200, window_.get(), [this] { openHandedFiles(); });
        return;
    }
    bool themeLast = false;
    while (!handed_.empty()) {
        const std::vector<std::string> paths = std::move(handed_.front());
        handed_.erase(handed_.begin());
        editor_->openHandedFiles(paths);
        if (!paths.empty()) themeLast = OpenFile::isCursorTheme(paths.back());
    }
    // A cursor theme's sheet came to the front itself, beside the editor.
    if (themeLast) return;
    // To the front: out of the task bar, raised, and given the focus (on X
    // the window manager is asked to activate it).
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (QWindow* handle = window_->windowHandle()) handle->requestActivate();
}

}  // namespace tl
