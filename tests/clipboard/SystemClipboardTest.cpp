// The clipboard shared with other programs, on an X server of the test's
// own: what Copy offers, xclip reads as a PNG; what xclip offers, Paste takes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <thread>

#include "fakes/ScriptedPlatform.h"
#include "formats/PictureFile.h"
#include "platform/qt/QtPlatform.h"
#include "editor/Editor.h"
#include "imaging/RegionSelection.h"
#include "shell/ToolState.h"
#include "shell/Tools.h"
#include "shell/DocumentPicture.h"

using namespace tl;

namespace {

// The scripted platform with the real clipboard.
struct ClipboardPlatform : test::ScriptedPlatform {
    // Only the four clipboard calls below go to this real Qt platform; the other platform calls
    // stay with the scripted base.
    QtPlatform qt;
    bool clipboardHasImage() override { return qt.clipboardHasImage(); }
    std::optional<Image> clipboardImage() override { return qt.clipboardImage(); }
    void setClipboardImage(const Image& image) override { qt.setClipboardImage(image); }
    void clearClipboard() override { qt.clearClipboard(); }
};

// An Xvfb on a free display, stopped when the test ends.
struct OwnXServer {
    // -1 means that no server is running. stop() returns on it, so the destructor does nothing
    // after an earlier stop().
    pid_t pid = -1;
    int display = 0;
    // Tries the displays 171 to 189 in turn and returns true as soon as the server's socket file
    // exists; display then holds the number in use. False means that no number worked.
    bool start() {
        for (display = 171; display < 190; ++display) {
            // A socket or a lock file marks the number as taken. Without this test the wait below
            // would mistake another server's socket for the one of our child.
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(display) + "-lock"))
                continue;
            pid = fork();
            if (pid == 0) {
                const std::string name = ":" + std::to_string(display);
                execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                       static_cast<char*>(nullptr));
                // Reached only when execlp fails. _exit ends the child without running the exit
                // handlers and buffer flushes it inherited from the test program.
                _exit(127);
            }
            // At most 100 looks 50 ms apart, so about five seconds for each display.
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(display))) return true;
                // WNOHANG makes waitpid return at once: 0 while the child still runs, its pid when
                // it has ended, and then no socket will appear.
                if (waitpid(pid, nullptr, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            stop();
        }
        return false;
    }
    void stop() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        // Waits until the server has really ended, so that no zombie process stays behind.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    ~OwnXServer() { stop(); }
};

// Runs a program while the event loop keeps answering clipboard requests.
QByteArray runServing(const QString& program, const QStringList& args) {
    QProcess process;
    QEventLoop loop;
    // Connected before the start, so the end of even a very short run is not missed.
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Ten seconds at most: a program that cannot be started never emits finished, and the loop
    // would not end without this. The loop is also the timer's receiver, so a late timeout after
    // it is gone calls nothing.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    process.start(program, args);
    loop.exec();
    return process.readAllStandardOutput();
}

// Keeps handling events until the condition holds or five seconds are over. The condition is
// called many times and once more for the result, so it must not change anything.
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// The three stages share one document and one clipboard, so their order counts: the green pixel
// stamped in the second stage is checked again at the end of the third.
TEST(SystemClipboard, OtherProgramsTakeOurCopyAndWePasteTheirs) {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xclip").isEmpty())
        GTEST_SKIP() << "Xvfb or xclip is not installed (Debian packages xvfb, xclip)";
    // Declared before the application and so destroyed after it: Qt closes its connection while
    // the server still runs.
    OwnXServer server;
    if (!server.start()) GTEST_SKIP() << "no X server could be started";
    // DISPLAY and the platform plugin are read when the QApplication is built, so both must be set
    // before that.
    setenv("DISPLAY", (":" + std::to_string(server.display)).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // QApplication keeps references to argc and argv, so these variables must live as long as it
    // does.
    int argc = 1;
    char name[] = "clipboard_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);

    ClipboardPlatform platform;
    Editor editor(platform);
    ASSERT_TRUE(editor.Load(""));
    DocumentPicture& picture = editor.picture;
    const Colour clear = picture.TransparentColor;
    picture.picReal.setPixel(2, 3, rgb(255, 0, 0));
    picture.picReal.setPixel(4, 4, rgb(0, 0, 255));
    picture.CommitDocument();
    picture.changed(DocumentChange::Picture);

    // Copy of cells (2, 3) to (4, 4).
    editor.region.startRegion();
    // A cell is ten canvas units wide: 25 / 10 = 2 and 35 / 10 = 3 give the first corner, 45 / 10
    // = 4 the other.
    editor.tools.canvasPress(1, 0, 25, 35);
    editor.tools.canvasMove(1, 0, 45, 45);
    editor.tools.canvasRelease(1, 0, 45, 45);
    editor.runEditCommand(Editor::EditCommand::Copy);
    const QByteArray png = runServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    PictureResult read = readPictureBytes(std::vector<uint8_t>(png.begin(), png.end()), LargestPicture);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->width, 3);
    ASSERT_EQ(read.value->height, 2);
    // Positions now count from the corner of the copy: (0, 0) is the document's (2, 3), and (2, 1)
    // is (4, 4). (1, 0) is the unpainted cell (3, 3).
    EXPECT_EQ(read.value->at(0, 0), rgb(255, 0, 0));
    EXPECT_EQ(read.value->at(1, 0), clear);
    EXPECT_EQ(read.value->at(2, 1), rgb(0, 0, 255));

    // xclip offers a PNG with a transparent-coloured pixel; Paste floats it
    // and a click stamps it at the top left, leaving the document's pixel
    // under the transparent one.
    const std::string file = platform.runtime + "/offered.png";
    // This format has no alpha, so the second pixel can count as transparent only by its colour.
    QImage offered(2, 1, QImage::Format_RGB32);
    offered.setPixel(0, 0, qRgb(0, 128, 0));
    offered.setPixel(1, 0, qRgb(197, 197, 197));
    ASSERT_TRUE(offered.save(QString::fromStdString(file), "PNG"));
    picture.picReal.setPixel(1, 0, rgb(255, 255, 0));
    picture.CommitDocument();
    // A selection lives in the program that owns it, so xclip must go on running while we paste;
    // hence a detached start.
    ASSERT_TRUE(QProcess::startDetached("xclip", {"-selection", "clipboard", "-t", "image/png", "-i",
                                                  QString::fromStdString(file)}));
    // xclip takes the clipboard some time after its start. Until then our own copy is still there,
    // and Paste would take that.
    ASSERT_TRUE(waitFor([] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        return !clipboard->ownsClipboard() && clipboard->mimeData() && clipboard->mimeData()->hasImage();
    }));
    editor.runEditCommand(Editor::EditCommand::Paste);
    ASSERT_TRUE(editor.toolState.okToMove);
    editor.tools.canvasPress(1, 0, 5, 5);
    editor.tools.canvasRelease(1, 0, 5, 5);
    EXPECT_EQ(picture.picReal.pixel(0, 0), rgb(0, 128, 0));
    EXPECT_EQ(picture.picReal.pixel(1, 0), rgb(255, 255, 0));

    // A copy holding an inverting pixel: other programs, which cannot
    // invert, get it black (the opaque pixels around it as they are); our
    // own Paste gets it back.
    picture.picReal.setPixel(10, 10, InverseColour);
    picture.CommitDocument();
    picture.changed(DocumentChange::Picture);
    editor.region.startRegion();
    // 95 / 10 = 9 and 115 / 10 = 11, so the copy is 3 x 3 cells with the inverting pixel in its
    // middle, at (1, 1).
    editor.tools.canvasPress(1, 0, 95, 95);
    editor.tools.canvasMove(1, 0, 115, 115);
    editor.tools.canvasRelease(1, 0, 115, 115);
    editor.runEditCommand(Editor::EditCommand::Copy);
    const QByteArray inverting = runServing("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    read = readPictureBytes(std::vector<uint8_t>(inverting.begin(), inverting.end()), LargestPicture);
    ASSERT_TRUE(read) << read.error;
    ASSERT_EQ(read.value->width, 3);
    EXPECT_EQ(read.value->at(1, 1), rgb(0, 0, 0));
    EXPECT_EQ(read.value->at(0, 0), clear);
    editor.runEditCommand(Editor::EditCommand::Paste);
    ASSERT_TRUE(editor.toolState.okToMove);
    editor.tools.canvasPress(1, 0, 5, 5);
    editor.tools.canvasRelease(1, 0, 5, 5);
    // The PNG showed black here, so the inverting colour cannot come from the PNG's colours alone.
    // Stamped at the top left, the middle of the piece lands on (1, 1).
    EXPECT_EQ(picture.picReal.pixel(1, 1), InverseColour);
    EXPECT_EQ(picture.picReal.pixel(0, 0), rgb(0, 128, 0));  // under a clear pixel of the piece
}

}  // namespace
