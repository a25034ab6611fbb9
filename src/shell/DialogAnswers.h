#pragma once
#include <optional>
#include <string>

#include "core/Colour.h"
#include "platform/Platform.h"

namespace tl {

// What the modal dialogs answer (shell/Dialogs.h asks them). The dialogs'
// model parts build and check these, so they include this header; only the
// code that asks a dialog includes Dialogs.h.

// A cursor's hot spot, in pixels from the image's top left corner.
struct HotSpot {
    int x = 0;
    int y = 0;
    bool operator==(const HotSpot&) const = default;
};

// How the hot-spot dialog closed, when not cancelled: with the hot spot
// chosen, or with none when its frame closed it before one was chosen.
struct HotSpotAnswer {
    std::optional<HotSpot> hotSpot;
};

// The new size the icon size dialog's OK gives, already checked.
struct IconSize {
    int width = 0;
    int height = 0;
    bool operator==(const IconSize&) const = default;
};

// The text dialog's OK (or Enter): the text to stamp, its font and colour.
struct TextAnswer {
    std::string text;
    FontSpec font;
    Colour colour = 0;
};

}  // namespace tl
