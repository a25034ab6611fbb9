/*
 * Turns cursors into libXcursor's image lists, then either saves a list as file bytes or loads it
 * as a pointer on a display. Both routes first get the table of library functions from
 * xcursorLibrary and then call imagesOf, which checks all the steps before it allocates. The list
 * is held by an ImagesPtr, which frees it through the same function table, so the table must
 * outlive it.
 */
#include "formats/XcursorFile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "formats/DynamicLibrary.h"

extern "C" {
#include <X11/Xcursor/Xcursor.h>
}

namespace tl {

namespace {

// Function pointers filled at run time; decltype takes their types from the Xcursor header, so
// they stay in step with the declarations.
struct XcursorLibrary {
    decltype(&::XcursorImageCreate) imageCreate = nullptr;
    decltype(&::XcursorImagesCreate) imagesCreate = nullptr;
    decltype(&::XcursorImagesDestroy) imagesDestroy = nullptr;
    decltype(&::XcursorFileSaveImages) fileSaveImages = nullptr;
    decltype(&::XcursorImagesLoadCursor) imagesLoadCursor = nullptr;

    // One missing symbol makes this false, since the code below calls the pointers without testing
    // them.
    bool loaded() const { return imageCreate && imagesCreate && imagesDestroy && fileSaveImages && imagesLoadCursor; }
};

// Null means the library cannot be used, and callers test for it. Another library function needs a
// member, a bindSymbol line and a term in loaded().
const XcursorLibrary* xcursorLibrary() {
    return loadedOnce<XcursorLibrary>("libXcursor.so.1", [](void* handle, XcursorLibrary& l) {
        bindSymbol(handle, "XcursorImageCreate", l.imageCreate);
        bindSymbol(handle, "XcursorImagesCreate", l.imagesCreate);
        bindSymbol(handle, "XcursorImagesDestroy", l.imagesDestroy);
        bindSymbol(handle, "XcursorFileSaveImages", l.fileSaveImages);
        bindSymbol(handle, "XcursorImagesLoadCursor", l.imagesLoadCursor);
    });
}

// Carries the table because the destroy function is known only at run time. XcursorImagesDestroy
// also frees the images attached to the list.
struct ImagesDeleter {
    const XcursorLibrary* library;
    void operator()(XcursorImages* images) const { library->imagesDestroy(images); }
};
using ImagesPtr = std::unique_ptr<XcursorImages, ImagesDeleter>;

// 0xAARRGGBB with the colour premultiplied by its alpha.
XcursorPixel premultiplied(Colour c, uint8_t alpha) {
    // Adding 127 rounds to nearest: 200 at alpha 128 is 25727 / 255 = 100. Alpha 255 leaves the
    // value unchanged and alpha 0 gives 0.
    const auto times = [alpha](int v) { return static_cast<XcursorPixel>((v * alpha + 127) / 255); };
    return static_cast<XcursorPixel>(alpha) << 24 | times(redOf(c)) << 16 | times(greenOf(c)) << 8 |
           times(blueOf(c));
}

// One image per step of each size, under that size's nominal size; nothing
// when a size is empty or all are too large together.
ReadResult<ImagesPtr> imagesOf(const XcursorLibrary& lib, const CursorSizes& sizes) {
    using Result = ReadResult<ImagesPtr>;
    if (sizes.empty()) return Result::failure("the cursor has no images");
    // This first pass only counts and checks, so nothing has to be undone when it fails.
    uint64_t pixels = 0;
    std::size_t count = 0;
    for (const AnimatedCursor& cursor : sizes) {
        if (cursor.steps.empty()) return Result::failure("the cursor has no steps");
        for (const CursorStep& s : cursor.steps) {
            // at() checks the frame index here, which lets the second pass use plain indexing.
            const Image& image = cursor.frames.at(s.frame).image;
            // Counted per step, not per frame, because each step gets its own copy: one 32 x 32
            // frame shown by three steps costs 3072 pixels.
            pixels += static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
        }
        count += cursor.steps.size();
    }
    if (pixels > LargestPicture.maxPixels) return Result::failure("the cursor's steps are too large together for an X cursor");

    // Makes room for count pointers with nimage at 0; the loop below walks the same steps and so
    // fills exactly that many.
    ImagesPtr images(lib.imagesCreate(static_cast<int>(count)), ImagesDeleter{&lib});
    if (!images) return Result::failure("out of memory");
    for (const AnimatedCursor& cursor : sizes) {
        const int nominal = std::max(1, nominalSize(cursor));
        for (const CursorStep& s : cursor.steps) {
            const CursorFrame& frame = cursor.frames[s.frame];
            const Image& picture = frame.image;
            XcursorImage* image = lib.imageCreate(picture.width, picture.height);
            if (!image) return Result::failure("out of memory");
            // Attached at once, so that a later failure frees this image along with the list.
            images->images[images->nimage++] = image;
            image->size = static_cast<XcursorDim>(nominal);
            // A hot spot of 40 in a picture 32 wide becomes 31. The clamp needs sides of at least
            // 1.
            image->xhot = static_cast<XcursorDim>(std::clamp(frame.hotSpotX, 0, picture.width - 1));
            image->yhot = static_cast<XcursorDim>(std::clamp(frame.hotSpotY, 0, picture.height - 1));
            // A single step has nothing to follow it, so its delay is 0.
            image->delay = cursor.steps.size() > 1 ? static_cast<XcursorUInt>(stepMilliseconds(s.jiffies)) : 0;
            for (std::size_t i = 0; i < picture.pixels.size(); ++i)
                image->pixels[i] = premultiplied(picture.pixels[i], picture.hasAlpha() ? picture.alpha[i] : 255);
        }
    }
    return Result::success(std::move(images));
}

}  // namespace

bool xcursorAvailable() { return xcursorLibrary() != nullptr; }

ReadResult<std::vector<uint8_t>> encodeXcursorFile(const AnimatedCursor& cursor) {
    // Wraps the cursor in a list of one size, so both overloads share the same checks and
    // messages.
    return encodeXcursorFile(CursorSizes{cursor});
}

ReadResult<std::vector<uint8_t>> encodeXcursorFile(const CursorSizes& sizes) {
    using Result = ReadResult<std::vector<uint8_t>>;
    const XcursorLibrary* lib = xcursorLibrary();
    if (!lib) return Result::failure("X cursors cannot be made: libXcursor is not installed");
    ReadResult<ImagesPtr> images = imagesOf(*lib, sizes);
    if (!images) return Result::failure(images.error);

    char* buffer = nullptr;
    std::size_t length = 0;
    FILE* stream = ::open_memstream(&buffer, &length);
    if (!stream) return Result::failure("out of memory");
    const bool saved = lib->fileSaveImages(stream, images.value->get()) != 0;
    // The stream must be closed before buffer and length are read: open_memstream settles them
    // only on a flush or close.
    const bool closed = std::fclose(stream) == 0;
    std::vector<uint8_t> bytes(buffer, buffer + (saved && closed ? length : 0));
    // The buffer belongs to the caller once the stream is closed, and is freed whether or not
    // saving worked.
    std::free(buffer);
    if (!saved || !closed) return Result::failure("libXcursor could not write the cursor");
    return Result::success(std::move(bytes));
}

// Every failure, from a missing library to an empty cursor, comes back as 0 without a reason. The
// image list is destroyed on return, so it lives only for the load call.
unsigned long createXcursorPointer(void* display, const AnimatedCursor& cursor) {
    const XcursorLibrary* lib = xcursorLibrary();
    if (!lib || !display) return 0;
    ReadResult<ImagesPtr> images = imagesOf(*lib, CursorSizes{cursor});
    if (!images) return 0;
    return lib->imagesLoadCursor(static_cast<Display*>(display), images.value->get());
}

}  // namespace tl
