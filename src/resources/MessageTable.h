#pragma once
#include <string>
#include <vector>

namespace tl {

// The messages of a language pack by what they say; the numbers are the
// entries of the pack's [MSGX] section.
enum class Msg : int {
    Empty = 0,  // always empty
    Width = 2,
    Height = 3,
    SaveChangesAtClose = 4,
    SaveChangesTitle = 5,
    AssociateQuestion = 6,
    AssociateTitle = 7,
    Untitled = 10,
    IconNotPrepared = 11,
    CursorLabel = 12,
    IsTheIconSizeFitIt = 13,
    PictureLargerTitle = 14,
    SavedIconNotDrawnBack = 15,
    SavedMaskNotDrawnBack = 16,
    SavedColoursNotDrawnBack = 17,
    CursorInTrueColour = 18,
    CursorColoursTitle = 19,
    TrueColourNotWritten = 20,
    TrueColourNotWrittenTo = 21,
    RegionTooSmall = 23,
    SaveChangesFirst = 24,
    SaveChangesFirstTitle = 25,
    DragThePiece = 26,
    CursorNotPrepared = 27,
    Position = 28,
    SetHotSpotFirst = 29,
    IntervalAtLeastOne = 30,
    AddACursorFile = 31,
    ImageLargerThan = 32,
    ClickAndDragToImport = 33,
    SizeAtLeast4 = 35,
    SizeAtMost64 = 36,
    WidthMultipleOf4 = 37,
    ValueLabel = 38,
    ChooseAnAreaFirst = 44,
    NewImageTitle = 46,
    NewImageSize = 47,
    NewImageDepth = 48,
    BitWord = 49,  // "8 bit" in the images strip and the New Image dialog
    ImageTooLargeForGrid = 50,
    ScaleHotSpotQuestion = 51,
    ScaleHotSpotTitle = 52,
    RemoveImageQuestion = 53,  // "%1": the image's caption in the strip
    RemoveImageTitle = 54,
    ImageAlreadyHeld = 55,  // "%1": the caption of the image New Image would repeat
    PaletteFullQuestion = 56,  // "%1": the caption of the image whose new colours its palette cannot hold
    PaletteFullTitle = 57,
    InverseReadout = 58,  // the colour read-out for a pixel that inverts the screen
    PointerShowHint = 59,  // how to end a pointer show that plays over the program's windows only
};

// The message texts of the active language pack, entries 0 to Count.
// Entry 0 is always empty; asking beyond Count gives the empty text.
class MessageTable {
public:
    const std::string& message(int index) const {
        static const std::string none;
        if (index <= 0 || index >= static_cast<int>(entries_.size())) return none;
        return entries_[static_cast<size_t>(index)];
    }
    const std::string& message(Msg id) const { return message(static_cast<int>(id)); }
    int count() const { return entries_.empty() ? 0 : static_cast<int>(entries_.size()) - 1; }
    // Replaces the table; entries[0] is forced empty.
    void assign(std::vector<std::string> entries) {
        entries_ = std::move(entries);
        if (!entries_.empty()) entries_[0].clear();
    }

private:
    std::vector<std::string> entries_;
};

}  // namespace tl
