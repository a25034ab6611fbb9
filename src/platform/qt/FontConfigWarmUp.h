#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tl {

// Reads the system's font configuration (fontconfig's files, which every
// program that shows text reads once) on a worker thread while the
// application connects to the display, and, once the application exists,
// lists its fonts there too. The first text laid out then finds both ready.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // The application object exists: the worker may list its fonts.
    void applicationStarted();

private:
    std::mutex mutex_;
    std::condition_variable started_;
    bool applicationStarted_ = false;
    std::thread worker_;  // last: it starts once the members above exist
};

}  // namespace tl
