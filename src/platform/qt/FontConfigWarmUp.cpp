/*
 * Initialises fontconfig on a worker thread, which then waits to be told whether to list Qt's font
 * families or to stop.
 */
#include "platform/qt/FontConfigWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace tl {

FontConfigWarmUp::FontConfigWarmUp()
    : worker_([this] {
          FcInit();
          std::unique_lock<std::mutex> lock(mutex_);
          told_.wait(lock, [this] { return next_ != Next::Wait; });
          const bool listFonts = next_ == Next::ListFonts;
          lock.unlock();
          if (listFonts) QFontDatabase::families();
      }) {}

void FontConfigWarmUp::tell(Next next) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The first instruction stands: finishing after the application has started still waits
        // for the listing to end.
        if (next_ == Next::Wait) next_ = next;
    }
    told_.notify_one();
}

void FontConfigWarmUp::applicationStarted() { tell(Next::ListFonts); }

void FontConfigWarmUp::finish() {
    tell(Next::Stop);
    if (worker_.joinable()) worker_.join();
}

}  // namespace tl
