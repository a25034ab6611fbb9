#pragma once

#include "formats/IconEntryEncoding.h"

namespace tl {

// The save-options dialog (SaveDepthDialog): the colour depth of an icon written by
// Save As: 1, 4, 8 or 24 bits, 32 bits with alpha (AlphaBitmapDepth) or PNG
// (PngEntryDepth). The dialog returns the depth to save at, or nothing when
// cancelled. OK hides the dialog, which keeps its choice for the next time;
// Cancel and the window frame unload it, so it shows 8 bits again.
class SaveOptions {
public:
    // The depth of the checked option; 8 when the dialog is not loaded.
    int depth() const { return loaded_ ? checked_ : 8; }
    bool loaded() const { return loaded_; }

    // Loading the dialog checks 8 bits; an already loaded one keeps its choice.
    void load() {
        if (!loaded_) checked_ = 8;
        loaded_ = true;
    }
    // opt1Bit, opt4Bit, opt8Bit, opt24Bit, opt32Bit, optPNG.
    void check(int depth) {
        if (isIconEntryDepth(depth)) checked_ = depth;
    }
    // OK: the checked depth, kept for the next time.
    int confirm() const { return checked_; }
    // Cancel: unloaded; the command stops.
    void cancel() { loaded_ = false; }
    // Closed through the window frame: unloaded, and the command goes on at
    // the depth of an unloaded dialog.
    int unload() {
        loaded_ = false;
        return depth();
    }

private:
    bool loaded_ = false;
    int checked_ = 8;
};

}  // namespace tl
