#pragma once
#include <memory>

extern "C" {
#include <X11/Xcursor/Xcursor.h>
}

namespace tl::test {

// Images libXcursor loaded, freed with it.
struct XcursorImagesFree {
    void operator()(XcursorImages* images) const { XcursorImagesDestroy(images); }
};
using LoadedXcursor = std::unique_ptr<XcursorImages, XcursorImagesFree>;

}  // namespace tl::test
