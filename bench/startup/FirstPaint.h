#pragma once
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace tl::bench {

// Ends the program as soon as its first window has been painted: at the
// first paint event, a zero timer is queued, which runs once that paint
// has been flushed to the screen. The time (CLOCK_MONOTONIC, nanoseconds)
// goes to standard output for the launcher; the program then ends at once,
// so no shutdown work is counted; `beforeExit` does what the program's own
// ending would have left behind.
class QuitAtFirstPaint : public QObject {
public:
    std::function<void()> beforeExit;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [this] {
                timespec now{};
                clock_gettime(CLOCK_MONOTONIC, &now);
                std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
                std::fflush(stdout);
                if (beforeExit) beforeExit();
                _exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

}  // namespace tl::bench
