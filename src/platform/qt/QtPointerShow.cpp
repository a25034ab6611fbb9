/*
 * Plays an animated cursor as the mouse pointer until a click, by one of two routes: a pointer
 * grab on the X root window, or an override cursor stepped by a timer. On X11 start() tries the
 * grab first and falls back to the override cursor; the retry timer and renew() switch to the grab
 * once it succeeds. Both event filters take a press followed by a release as a click, share
 * buttonDown_ for this, and report through clickEnded(). That only calls the stored callback: the
 * show goes on until end() undoes both routes.
 */
#include "platform/qt/QtPointerShow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

#include <cstdlib>

#ifdef TESSELINK_HAS_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

#include "formats/XcursorFile.h"
#include "platform/qt/QtImage.h"
#include "platform/qt/Windowing.h"

namespace tl {

namespace {

constexpr int RetryMs = 50;
// With a try every 50 ms, 40 tries give the other program about 2 seconds to let go of the
// pointer. After that the cursor stays over the own windows until renew() or end().
constexpr int Retries = 40;

#ifdef TESSELINK_HAS_XCB
QNativeInterface::QX11Application* x11() {
    auto* app = qGuiApp;
    return app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* connection) {
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Buttons 4 to 7 are the wheel's turns, not clicks.
bool isClickButton(uint8_t button) { return button >= 1 && button <= 3; }
#endif

// The X path where Qt runs on an X display and the program was built for
// it; any other platform (Wayland above all) plays over the own windows.
bool onX11() {
#ifdef TESSELINK_HAS_XCB
    return QGuiApplication::platformName() == QLatin1String("xcb") && x11();
#else
    return false;
#endif
}

}  // namespace

QtPointerShow::QtPointerShow() {
    retry_.setInterval(RetryMs);
    connect(&retry_, &QTimer::timeout, this, [this] {
        if (grabScreen()) {
            stopOwnWindows();
            retry_.stop();
        } else if (--retriesLeft_ <= 0) {
            retry_.stop();
        }
    });
    stepTimer_.setSingleShot(true);
    connect(&stepTimer_, &QTimer::timeout, this, &QtPointerShow::nextStep);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // A click into another program cannot be seen without a grab, so losing the focus
            // counts as the click there. On X11 ownWindowsOnly_ stays false and this does nothing.
            if (ownWindowsOnly_ && overriding_ && state != Qt::ApplicationActive) clickEnded();
        });
    if (auto* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

QtPointerShow::~QtPointerShow() {
    end();
    if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void QtPointerShow::start(const AnimatedCursor& cursor, const std::string& hint, std::function<void()> clicked) {
    // Ending first frees the previous X cursor, override cursor and hint, and clears the old
    // callback, so a cursor without steps leaves nothing running.
    end();
    if (cursor.steps.empty()) return;
    cursor_ = cursor;
    clicked_ = std::move(clicked);
    if (!onX11()) {
        ownWindowsOnly_ = true;
        playOverOwnWindows();
        showHint(hint);
        return;
    }
#ifdef TESSELINK_HAS_XCB
    xCursor_ = createXcursorPointer(x11()->display(), cursor_);
#endif
    if (grabScreen()) return;
    playOverOwnWindows();
    // Without an X cursor grabScreen() fails at once, so trying again would be pointless.
    if (xCursor_) {
        retriesLeft_ = Retries;
        retry_.start();
    }
}

void QtPointerShow::renew() {
    if (!running()) return;
    // Grabbing again while already holding the grab is allowed and replaces it. If it fails now,
    // grabbed_ turns false and the own windows take over, unless they are playing already.
    if (grabScreen())
        stopOwnWindows();
    else if (!overriding_)
        playOverOwnWindows();
}

void QtPointerShow::end() {
    retry_.stop();
    releaseScreen();
    stopOwnWindows();
    takeHintAway();
    clicked_ = nullptr;
    buttonDown_ = false;
    ownWindowsOnly_ = false;
}

bool QtPointerShow::grabScreen() {
#ifndef TESSELINK_HAS_XCB
    return false;
#else
    auto* x = onX11() ? x11() : nullptr;
    if (!x || !xCursor_) return false;
    xcb_connection_t* connection = x->connection();
    const uint16_t events = XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
    const xcb_grab_pointer_cookie_t cookie =
        xcb_grab_pointer(connection, 0, rootWindow(connection), events, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC,
                         XCB_NONE, static_cast<xcb_cursor_t>(xCursor_), XCB_CURRENT_TIME);
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(connection, cookie, nullptr);
    // The reply is null when the request itself failed; a status other than success means the grab
    // was refused, for example because another client holds the pointer.
    grabbed_ = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    return grabbed_;
#endif
}

void QtPointerShow::releaseScreen() {
#ifdef TESSELINK_HAS_XCB
    auto* x = onX11() ? x11() : nullptr;
    if (!x) return;
    xcb_connection_t* connection = x->connection();
    if (grabbed_) xcb_ungrab_pointer(connection, XCB_CURRENT_TIME);
    if (xCursor_) xcb_free_cursor(connection, static_cast<xcb_cursor_t>(xCursor_));
    // xcb only queues requests; without the flush the pointer could stay grabbed until something
    // else is sent.
    xcb_flush(connection);
    grabbed_ = false;
    xCursor_ = 0;
#endif
}

void QtPointerShow::playOverOwnWindows() {
    frames_.clear();
    for (const CursorFrame& f : cursor_.frames)
        frames_.emplace_back(QPixmap::fromImage(toQImage(f.image)), f.hotSpotX, f.hotSpotY);
    step_ = 0;
    // Override cursors form a stack: this pushes one entry and stopOwnWindows() pops one. Callers
    // make sure overriding_ is false first, or an entry would be left behind.
    QGuiApplication::setOverrideCursor(frames_[cursor_.steps[0].frame]);
    overriding_ = true;
    qApp->installEventFilter(this);
    // A cursor with a single step needs no timer, as its picture never changes.
    if (cursor_.steps.size() > 1) stepTimer_.start(stepMilliseconds(cursor_.steps[0].jiffies));
}

void QtPointerShow::stopOwnWindows() {
    stepTimer_.stop();
    if (!overriding_) return;
    qApp->removeEventFilter(this);
    QGuiApplication::restoreOverrideCursor();
    overriding_ = false;
}

void QtPointerShow::showHint(const std::string& hint) {
    // The window the show was started from: the modal window on top, else the active one.
    QWidget* window = dialogOwner(nullptr);
    if (hint.empty() || !window) return;
    hintWindow_ = window;
    sizeBeforeHint_ = window->size();
    hintWindowFixed_ = window->minimumSize() == window->maximumSize();
    hint_ = new QLabel(QString::fromStdString(hint), window);
    hint_->setObjectName("pointerShowHint");
    hint_->setAlignment(Qt::AlignCenter);
    hint_->setWordWrap(true);
    const int width = sizeBeforeHint_.width();
    // The label is placed by hand, 4 pixels in from each side. In a window 200 wide and 150 high,
    // a text needing 17 pixels at width 192 gets a label 23 high at y = 150, and the window grows
    // to 173.
    const int height = hint_->heightForWidth(width - 8) + 6;
    hint_->setGeometry(4, sizeBeforeHint_.height(), width - 8, height);
    const QSize grown(width, sizeBeforeHint_.height() + height);
    // A window whose minimum and maximum sizes are equal ignores a plain resize, so its fixed size
    // is moved instead, and moved back in takeHintAway().
    if (hintWindowFixed_)
        window->setFixedSize(grown);
    else
        window->resize(grown);
    hint_->show();
}

void QtPointerShow::takeHintAway() {
    // The label is a child of the window: when the window is gone, the label went with it and must
    // not be deleted again.
    if (hintWindow_) {
        delete hint_;
        if (hintWindowFixed_)
            hintWindow_->setFixedSize(sizeBeforeHint_);
        else
            hintWindow_->resize(sizeBeforeHint_);
    }
    hint_ = nullptr;
    hintWindow_ = nullptr;
}

void QtPointerShow::nextStep() {
    if (!overriding_) return;
    // Wraps round to the first step: three steps play as 0, 1, 2, 0. The timer is single-shot
    // because each step has its own duration.
    step_ = (step_ + 1) % cursor_.steps.size();
    const CursorStep& step = cursor_.steps[step_];
    QGuiApplication::changeOverrideCursor(frames_[step.frame]);
    stepTimer_.start(stepMilliseconds(step.jiffies));
}

// The show's owner ends it from the event loop, never from inside the
// event that told of the click.
void QtPointerShow::clickEnded() {
    QTimer::singleShot(0, this, [this] {
        // Calls a copy, since the callback may call end(), which clears clicked_ while it would
        // still be running. If the show ended before this turn of the event loop, clicked_ is
        // empty and nothing is called.
        if (const std::function<void()> clicked = clicked_) clicked();
    });
}

bool QtPointerShow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#ifndef TESSELINK_HAS_XCB
    (void)eventType;
    (void)message;
    return false;
#else
    if (!grabbed_ || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client, so it is masked off before comparing
    // types. Returning true keeps the event from Qt.
    switch (event->response_type & 0x7F) {
    case XCB_BUTTON_PRESS:
        if (isClickButton(static_cast<const xcb_button_press_event_t*>(message)->detail)) buttonDown_ = true;
        return true;
    case XCB_BUTTON_RELEASE:
        // A release counts only after a press seen during the show, so letting go of the button
        // that started it does not end it.
        if (buttonDown_ && isClickButton(static_cast<const xcb_button_release_event_t*>(message)->detail)) {
            buttonDown_ = false;
            clickEnded();
        }
        return true;
    case XCB_MOTION_NOTIFY: return true;
    default: return false;
    }
#endif
}

bool QtPointerShow::eventFilter(QObject* watched, QEvent* event) {
    // Mouse events reach the QWindow before the widgets in it; stopping them here keeps the click
    // from also pressing a button underneath.
    if (!overriding_ || !watched->isWindowType()) return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: buttonDown_ = true; return true;
    case QEvent::MouseButtonRelease:
        if (buttonDown_) {
            buttonDown_ = false;
            clickEnded();
        }
        return true;
    case QEvent::KeyPress:
        if (!ownWindowsOnly_ || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape) return false;
        clickEnded();
        return true;
    default: return false;
    }
}

}  // namespace tl
