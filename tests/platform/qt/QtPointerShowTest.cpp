#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "platform/qt/QtPointerShow.h"
#include "support/CursorPictures.h"

using namespace tl;

namespace {

// Two frames, each shown for 2 jiffies.
AnimatedCursor twoFrames() {
    AnimatedCursor cursor;
    for (int variant : {0, 1}) cursor.frames.push_back({test::cursorPicture(16, variant), 3, 5});
    cursor.steps = {{0, 2}, {1, 2}};
    return cursor;
}

// A fixed-size modal window the show starts from, as the cursor windows are,
// with a button that counts its clicks.
struct ShowingWindow {
    QDialog window;
    QPushButton* button = new QPushButton("Open", &window);
    int buttonClicks = 0;
    ShowingWindow() {
        window.setFixedSize(284, 58);
        window.setModal(true);
        button->setGeometry(12, 14, 150, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

}  // namespace

// Off X (here the offscreen platform, like Wayland) the show plays over the
// program's windows with the hint at the foot of the showing window; each way
// of ending it runs the click handler once, reaches no window, and ending the
// show gives back the window's size and the normal pointer.
TEST(PointerShowOverOwnWindows, EndsOnAClickEscapeOrLosingTheFocus) {
    struct Case {
        const char* how;
        std::function<void(QWindow*)> end;
    } cases[] = {
        {"click on the button", [](QWindow* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(30, 25)); }},
        {"Escape", [](QWindow* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"focus lost", [](QWindow*) { emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        ShowingWindow shown;
        QtPointerShow show;
        int clicks = 0;
        show.start(twoFrames(), "Click in the window, or press Esc, to end the test.", [&] { ++clicks; });
        ASSERT_TRUE(show.running());
        EXPECT_FALSE(show.grabbed());
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(3, 5));
        ASSERT_NE(show.hintLine(), nullptr);
        EXPECT_EQ(show.hintLine()->text(), "Click in the window, or press Esc, to end the test.");
        EXPECT_EQ(show.hintLine()->parentWidget(), &shown.window);
        EXPECT_GE(show.hintLine()->y(), 58);
        EXPECT_EQ(shown.window.width(), 284);
        EXPECT_EQ(shown.window.height(), 58 + show.hintLine()->height());

        // Other keys go on to the window.
        QTest::keyClick(shown.window.windowHandle(), Qt::Key_A);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 0);

        c.end(shown.window.windowHandle());
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(shown.buttonClicks, 0);
        EXPECT_TRUE(shown.window.isVisible()) << "Escape reached the window";

        show.end();
        EXPECT_FALSE(show.running());
        EXPECT_EQ(show.hintLine(), nullptr);
        EXPECT_EQ(shown.window.findChildren<QLabel*>().size(), 0);
        EXPECT_EQ(shown.window.size(), QSize(284, 58));
        EXPECT_EQ(shown.window.minimumSize(), shown.window.maximumSize());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        // The show is over: clicks and Escape reach the window again.
        QTest::mouseClick(shown.window.windowHandle(), Qt::LeftButton, {}, QPoint(30, 25));
        EXPECT_EQ(shown.buttonClicks, 1);
        emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, 1);
    }
}

// The frames follow one another at the steps' rates.
TEST(PointerShowOverOwnWindows, PlaysTheStepsInTurn) {
    ShowingWindow shown;
    AnimatedCursor cursor = twoFrames();
    cursor.frames[1].hotSpotX = 9;
    QtPointerShow show;
    show.start(cursor, "", [] {});
    EXPECT_EQ(show.hintLine(), nullptr) << "no hint without a text";
    EXPECT_EQ(shown.window.size(), QSize(284, 58));
    EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot().x(), 3);
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor()->hotSpot().x() == 9; }, 1000));
    EXPECT_TRUE(QTest::qWaitFor([] { return QGuiApplication::overrideCursor()->hotSpot().x() == 3; }, 1000));
    show.end();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
