#include "platform/qt/FontConfigWarmUp.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

namespace tl {

FontConfigWarmUp::FontConfigWarmUp()
    : worker_([this] {
          FcInit();
          std::unique_lock<std::mutex> lock(mutex_);
          started_.wait(lock, [this] { return applicationStarted_; });
          lock.unlock();
          // Qt's font database is shared by all threads and guarded by Qt.
          QFontDatabase::families();
      }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    applicationStarted();  // a program that ends before its application started releases the worker
    worker_.join();
}

void FontConfigWarmUp::applicationStarted() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        applicationStarted_ = true;
    }
    started_.notify_one();
}

}  // namespace tl
