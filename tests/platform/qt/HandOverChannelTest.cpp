// The local socket a second start hands its files over, both ends in one
// process (the sender on a thread of its own, as it blocks), and the busy
// pointer taken off while a dialog waits for the user.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <thread>

#include "platform/qt/HandOverChannel.h"
#include "platform/qt/QtPlatform.h"
#include "support/TestFiles.h"

using namespace tl;

namespace {

struct HandOverChannel : ::testing::Test {
    test::TempFolder dir;
    std::string folder;
    void SetUp() override {
        // Server and sender both refuse a folder that others may enter, so the mode has to be 0700
        // for the other tests to get anywhere.
        folder = dir.file("run");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    }
    // Sends from a thread while this one runs the event loop, as two programs would.
    HandOverResult send(const std::vector<std::string>& paths, std::string& error) {
        // Starts as a failure, so a sender that sets nothing cannot pass for Taken.
        HandOverResult result = HandOverResult::Refused;
        bool done = false;
        std::thread sender([&] {
            result = handOverFiles(folder, paths, 2000, error);
            done = true;
        });
        // The server answers from this thread's event loop, so without the loop below the sender
        // would wait in vain. Its limit of 5000 is longer than the 2000 given to the sender, which
        // has then given up by itself and can be joined.
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The thread writes to locals of this function, so it has to end before result is read and
        // they go out of scope.
        sender.join();
        return result;
    }
};

}  // namespace

TEST_F(HandOverChannel, TheListeningEditorTakesThePathsAndAnswers) {
    // Holds one list for each hand-over, so an empty hand-over still shows as an entry of its own.
    std::vector<std::vector<std::string>> received;
    HandOverServer server([&](std::vector<std::string> paths) { received.push_back(std::move(paths)); });
    std::string error;
    ASSERT_TRUE(server.listen(folder, error)) << error;
    EXPECT_EQ(send({"/tmp/a.ico", "/tmp/b c.cur"}, error), HandOverResult::Taken) << error;
    // A second start without files is a valid hand-over too: it is answered with Taken and
    // delivered as an empty list.
    EXPECT_EQ(send({}, error), HandOverResult::Taken) << error;
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"/tmp/a.ico", "/tmp/b c.cur"}));
    EXPECT_TRUE(received[1].empty());
}

TEST_F(HandOverChannel, NobodyListeningIsSaidSo) {
    std::string error;
    EXPECT_EQ(send({"/tmp/a.ico"}, error), HandOverResult::NoListener);
    EXPECT_NE(error.find("tesselink.socket"), std::string::npos) << error;
}

TEST_F(HandOverChannel, AStaleSocketIsReplacedAnythingElseIsLeftAlone) {
    std::string error;
    {
        HandOverServer ended([](std::vector<std::string>) {});
        ASSERT_TRUE(ended.listen(folder, error)) << error;
    }
    // QLocalServer removes its socket when closed; leave one as a crash would.
    const std::string socket = folder + "/tesselink.socket";
    {
        HandOverServer crashed([](std::vector<std::string>) {});
        ASSERT_TRUE(crashed.listen(folder, error)) << error;
        // A hard link gives the socket a second name, which outlives the removal of the first when
        // the server closes. Renamed back below, it is a socket file that nobody listens on.
        ASSERT_EQ(::link(socket.c_str(), (folder + "/kept").c_str()), 0);
    }
    ASSERT_EQ(::rename((folder + "/kept").c_str(), socket.c_str()), 0);
    std::vector<std::string> got;
    HandOverServer server([&](std::vector<std::string> paths) { got = std::move(paths); });
    // Succeeds only if the dead socket is cleared away first, as its name is already taken.
    ASSERT_TRUE(server.listen(folder, error)) << error;
    EXPECT_EQ(send({"/x.ico"}, error), HandOverResult::Taken) << error;
    EXPECT_EQ(got, std::vector<std::string>{"/x.ico"});

    test::TempFolder other;
    const std::string second = other.file("run");
    ASSERT_EQ(::mkdir(second.c_str(), 0700), 0);
    // An ordinary file under the socket's name: listen has to fail and leave its content as it
    // was.
    std::ofstream(second + "/tesselink.socket") << "not ours";
    HandOverServer blocked([](std::vector<std::string>) {});
    EXPECT_FALSE(blocked.listen(second, error));
    EXPECT_EQ(test::readText(second + "/tesselink.socket"), "not ours");
}

TEST_F(HandOverChannel, OnlyAFolderOfTheUsersOwnIsUsed) {
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    std::string error;
    HandOverServer server([](std::vector<std::string>) {});
    EXPECT_FALSE(server.listen(folder, error));
    // Called directly and not through send(): the refusal comes from the folder's mode, so no
    // answer from the event loop is needed.
    EXPECT_EQ(handOverFiles(folder, {"/a.ico"}, 100, error), HandOverResult::Refused);
    EXPECT_FALSE(isPrivateFolder("/"));  // root's
}

TEST(BusyPointer, NormalWhileAMessageBoxWaitsBusyAgainAfter) {
    QtPlatform platform;
    platform.setPointer(Pointer::Busy);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    // Starts as true, so the test also fails if the timer's function never runs.
    bool askedUnderBusy = true;
    // Has to be queued before messageBox, which blocks: the function then runs in the box's own
    // event loop and closes it, and without that the call would not return.
    QTimer::singleShot(0, [&] {
        askedUnderBusy = QGuiApplication::overrideCursor() != nullptr;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    platform.messageBox("text", MsgButtons::OK, MsgIcon::None, "title");
    EXPECT_FALSE(askedUnderBusy);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt keeps override cursors on a stack. That a single Normal leaves none shows that the
    // message box put back exactly one.
    platform.setPointer(Pointer::Normal);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
