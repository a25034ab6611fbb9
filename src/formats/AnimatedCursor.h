#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Image.h"
#include "formats/ReadResult.h"

namespace tl {

// A mouse pointer as it is shown: decoded frames and the steps that play
// them. A plain cursor file is one frame shown in one step.

// One picture of the pointer; `image` always carries alpha (0 = no pixel).
struct CursorFrame {
    Image image;
    int hotSpotX = 0;
    int hotSpotY = 0;
};

// One step of the animation: which frame shows, and for how long in jiffies
// (1/60 s).
struct CursorStep {
    std::size_t frame = 0;
    uint32_t jiffies = 0;
};

struct AnimatedCursor {
    std::vector<CursorFrame> frames;
    std::vector<CursorStep> steps;  // every frame index is below frames.size()
    uint32_t headerRate = 0;        // the file header's display rate in jiffies
    std::string title;              // the INFO list's name and artist, when present
    std::string artist;
};

using AnimatedCursorResult = ReadResult<AnimatedCursor>;

// How long a step of `jiffies` shows, in milliseconds, rounded to the
// nearest. A step of 0 jiffies shows for one jiffy, so a pointer never spins
// without pause.
inline int stepMilliseconds(uint32_t jiffies) {
    const uint64_t j = jiffies == 0 ? 1 : jiffies;
    const uint64_t ms = (j * 1000 + 30) / 60;
    return ms > INT32_MAX ? INT32_MAX : static_cast<int>(ms);
}

// The frame a cursor shows `elapsedMs` after it started, its steps looping.
inline std::size_t frameShownAt(const AnimatedCursor& cursor, long long elapsedMs) {
    if (cursor.steps.size() < 2) return cursor.steps.empty() ? 0 : cursor.steps.front().frame;
    long long cycle = 0;
    for (const CursorStep& step : cursor.steps) cycle += stepMilliseconds(step.jiffies);
    long long at = elapsedMs < 0 ? 0 : elapsedMs % cycle;
    for (const CursorStep& step : cursor.steps) {
        at -= stepMilliseconds(step.jiffies);
        if (at < 0) return step.frame;
    }
    return cursor.steps.back().frame;
}

}  // namespace tl
