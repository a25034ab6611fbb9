#pragma once
#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "formats/AnimatedCursor.h"

namespace tl {

// Shows a cursor as the mouse pointer until the next click.
//
// On X11 the pointer is grabbed on the root window with an animated X cursor
// made from the steps (the X server plays it), so it shows over every
// window of the desktop and every click comes to us; the grab's events are
// taken from the event stream before Qt sees them. Where no grab can be had
// (Wayland, or another program holds the pointer) the cursor is played over
// the program's own windows, whose clicks are taken instead; a grab that
// could not be had is tried again for a while.
class QtPointerShow : public QObject, public QAbstractNativeEventFilter {
public:
    QtPointerShow();
    ~QtPointerShow() override;

    void start(const AnimatedCursor& cursor, std::function<void()> clicked);
    void renew();
    void end();

    bool running() const { return static_cast<bool>(clicked_); }
    // True while the pointer is grabbed for the whole screen.
    bool grabbed() const { return grabbed_; }

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool grabScreen();
    void releaseScreen();
    void playOverOwnWindows();
    void stopOwnWindows();
    void nextStep();
    void clickEnded();

    std::function<void()> clicked_;
    AnimatedCursor cursor_;
    // The grab.
    unsigned long xCursor_ = 0;
    bool grabbed_ = false;
    bool buttonDown_ = false;
    QTimer retry_;
    int retriesLeft_ = 0;
    // Over the program's own windows.
    std::vector<QCursor> frames_;
    std::size_t step_ = 0;
    QTimer stepTimer_;
    bool overriding_ = false;
};

}  // namespace tl
