// A flip that fails shows its error box and leaves the document as it was.
// The failure is a real one: this test program's allocator can be told to
// refuse its next allocation.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "fakes/HistoryParts.h"
#include "fakes/ScriptedPlatform.h"
#include "imaging/History.h"
#include "imaging/SelectionFrame.h"
#include "imaging/Transforms.h"
#include "shell/DocumentPicture.h"
#include "shell/ToolState.h"

namespace {
std::atomic<bool> refuseNextAllocation{false};
}  // namespace

void* operator new(std::size_t size) {
    if (refuseNextAllocation.exchange(false)) throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line, so the compiler pairs every delete with its new.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

using namespace tl;

namespace {

struct Flips : ::testing::Test {
    test::ScriptedPlatform platform;
    test::HistoryParts parts{platform};
    DocumentPicture& picture = parts.parts.picture;
    ToolState toolState;
    SelectionFrame selection;
    Transforms transforms{parts.parts.services, toolState, selection};
};

}  // namespace

TEST_F(Flips, AFlipThatRunsOutOfMemoryStopsWithItsErrorBox) {
    // A picture that a flip changes.
    picture.picReal.setPixel(0, 3, rgb(255, 0, 0));
    picture.CommitDocument();
    parts.history.PushUndo();
    for (void (Transforms::*flip)() : {&Transforms::flipHorizontal, &Transforms::flipVertical}) {
        const Image before = picture.picReal.working();
        const size_t entries = parts.history.UndoStack.size();
        platform.shown.clear();
        picture.picTemp.replace(before);

        refuseNextAllocation = true;
        (transforms.*flip)();
        refuseNextAllocation = false;

        ASSERT_EQ(platform.shown.size(), 1u);
        EXPECT_EQ(platform.shown[0].text, "Error # 7 Out of memory");
        EXPECT_EQ(platform.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(platform.shown[0].title, "Tesselink");
        EXPECT_EQ(picture.picReal.working(), before);
        EXPECT_EQ(parts.history.UndoStack.size(), entries);
        EXPECT_FALSE(picture.picTemp.committed().has_value());  // the scratch picture is emptied
        // The next flip works.
        (transforms.*flip)();
        EXPECT_NE(picture.picReal.working(), before);
    }
}
