#pragma once
#include <QAbstractNativeEventFilter>
#include <QCursor>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formats/AnimatedCursor.h"

class QLabel;

namespace tl {

// Shows a cursor as the mouse pointer until the next click.
//
// On X11 (built with libxcb, Qt running on its xcb platform) the pointer is
// grabbed on the root window with an animated X cursor made from the steps
// (the X server plays it), so it shows over every window of the desktop and
// every click comes to us; the grab's events are taken from the event stream
// before Qt sees them. Where another program holds the pointer the cursor is
// played over the program's own windows, whose clicks are taken instead, and
// the grab is tried again for a while.
//
// Elsewhere (Wayland: no client may grab the pointer or see clicks outside
// its windows) the cursor plays over the program's own windows, and the show
// also ends on Escape and when the program loses the focus; the hint, a line
// saying how to end the show, is shown at the foot of the window the show
// started from, which grows by the line for the show's time.
class QtPointerShow : public QObject, public QAbstractNativeEventFilter {
public:
    QtPointerShow();
    ~QtPointerShow() override;

    void start(const AnimatedCursor& cursor, const std::string& hint, std::function<void()> clicked);
    void renew();
    void end();

    bool running() const { return static_cast<bool>(clicked_); }
    // True while the pointer is grabbed for the whole screen.
    bool grabbed() const { return grabbed_; }
    // The line at the foot of the showing window; null when none is shown.
    const QLabel* hintLine() const { return hint_; }

protected:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool grabScreen();
    void releaseScreen();
    void playOverOwnWindows();
    void stopOwnWindows();
    void showHint(const std::string& hint);
    void takeHintAway();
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
    // Without a grab: Escape and losing the focus end the show too.
    bool ownWindowsOnly_ = false;
    QPointer<QWidget> hintWindow_;
    QLabel* hint_ = nullptr;
    QSize sizeBeforeHint_;
    bool hintWindowFixed_ = false;
};

}  // namespace tl
