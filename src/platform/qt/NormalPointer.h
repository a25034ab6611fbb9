#pragma once
#include <QCursor>
#include <QGuiApplication>

namespace tl {

// The normal pointer while a dialog or message box waits for the user: the
// busy pointer set for the work around it is taken off for the dialog's
// time and put back after, so the user is never asked under an hourglass
// (and the hot-spot dialog's test area shows the cursor being saved).
class NormalPointerWhileAsking {
public:
    NormalPointerWhileAsking() {
        while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
            if (cursor->shape() != Qt::WaitCursor) break;
            QGuiApplication::restoreOverrideCursor();
            ++taken_;
        }
    }
    ~NormalPointerWhileAsking() {
        for (int i = 0; i < taken_; ++i) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    NormalPointerWhileAsking(const NormalPointerWhileAsking&) = delete;
    NormalPointerWhileAsking& operator=(const NormalPointerWhileAsking&) = delete;

private:
    int taken_ = 0;
};

}  // namespace tl
