#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tl {

// Reads the system's font configuration (fontconfig's files, which every
// program that shows text reads once) on a worker thread while the
// application connects to the display, and, once the application exists,
// lists its fonts there too (Qt's font database may be used from any
// thread). The first text laid out then finds both ready.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp() { finish(); }
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    // The application object exists: the worker may list its fonts.
    void applicationStarted();
    // Returns when the worker is done; it lists no fonts unless the
    // application has started. Call it while the application still exists.
    void finish();

private:
    enum class Next { Wait, ListFonts, Stop };
    void tell(Next next);

    std::mutex mutex_;
    std::condition_variable told_;
    Next next_ = Next::Wait;
    std::thread worker_;  // last: it starts once the members above exist
};

}  // namespace tl
