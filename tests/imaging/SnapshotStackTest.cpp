#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/SnapshotStack.h"

using namespace tl;

namespace {

// A picture with a different, hard to pack colour at every pixel.
Image noise(int w, int h, uint32_t state) {
    Image img(w, h);
    for (Colour& c : img.pixels) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<Colour>(state >> 8);
    }
    return img;
}

Snapshot state(Image pixels) {
    const auto w = static_cast<int16_t>(pixels.width), h = static_cast<int16_t>(pixels.height);
    return Snapshot{std::move(pixels), w, h};
}

// A history as an editor makes it: pictures edited a pixel at a time, with
// size changes (and one entry whose recorded size is not its picture's).
std::vector<Snapshot> editedStates() {
    std::vector<Snapshot> states;
    Image pic = noise(32, 32, 1);
    states.push_back(state(pic));
    for (int i = 0; i < 5; ++i) {
        pic.set(i, 2 * i, rgb(255, i, 0));
        states.push_back(state(pic));
    }
    states.push_back(state(noise(16, 48, 2)));
    pic = noise(64, 64, 3);
    states.push_back(state(pic));
    pic.set(63, 63, 0);
    states.push_back(state(pic));
    states.push_back(Snapshot{pic, 32, 32});
    states.push_back(state(Image(1, 1, 7)));
    states.push_back(state(Image()));
    states.push_back(state(noise(64, 64, 4)));
    return states;
}

}  // namespace

TEST(SnapshotStack, GivesBackEveryStateWholeAcrossSizeChanges) {
    const std::vector<Snapshot> states = editedStates();
    SnapshotStack stack;
    for (const Snapshot& s : states) {
        stack.push(s);
        EXPECT_EQ(stack.back(), s);
    }
    EXPECT_EQ(stack.size(), states.size());
    EXPECT_EQ(stack.all(), states);

    // Down to the oldest and back up, as Undo and Redo move entries.
    SnapshotStack redo;
    for (size_t i = states.size(); i-- > 1;) {
        redo.push(stack.pop());
        EXPECT_EQ(stack.back(), states[i - 1]) << i;
        EXPECT_EQ(redo.back(), states[i]) << i;
    }
    EXPECT_EQ(stack.size(), 1u);
    while (!redo.empty()) stack.push(redo.pop());
    EXPECT_EQ(stack.all(), states);

    // A new state pushed after some steps back sits on the entry below it.
    stack.pop();
    stack.pop();
    stack.push(states[3]);
    EXPECT_EQ(stack.pop(), states[3]);
    EXPECT_EQ(stack.pop(), states[states.size() - 3]);
    stack.clear();
    EXPECT_TRUE(stack.empty());
    EXPECT_TRUE(stack.all().empty());
}

TEST(SnapshotStack, KeepsPixelEditsOfAHardPictureSmall) {
    Image pic = noise(64, 64, 9);
    SnapshotStack stack;
    stack.push(state(pic));
    const int edits = 200;
    for (int i = 0; i < edits; ++i) {
        pic.set(i % 64, i / 64 * 7, rgb(i, 0, 0));
        stack.push(state(pic));
    }
    // A whole 64 x 64 state is 16 KB and this picture does not pack; a
    // one-pixel difference from the state above packs to about a hundred bytes.
    EXPECT_LT(stack.packedBytes(), static_cast<size_t>(edits) * 200);
    // Under a state of another size an entry has no neighbour to differ from:
    // it is kept whole, and this picture does not pack.
    const size_t before = stack.packedBytes();
    stack.push(state(noise(16, 16, 5)));
    EXPECT_GE(stack.packedBytes() - before, static_cast<size_t>(64 * 64 * 4));
    stack.pop();
    EXPECT_EQ(stack.back().pixels, pic);
}

TEST(SnapshotStack, KeepsAlphaBesideTheColours) {
    // States with alpha below and above states with and without it, of the
    // same size and of another: each comes back with exactly its alpha.
    Image soft(2, 1, 5);
    soft.alpha = {0, 128};
    Image softer = soft;
    softer.alpha = {7, 128};
    const std::vector<Image> states{soft, Image(2, 1, 6), softer, soft, Image(3, 1, 5)};
    SnapshotStack stack;
    for (const Image& s : states) stack.push(state(s));
    for (std::size_t i = states.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stack.back().pixels, states[i]);
        stack.pop();
    }
}

TEST(SnapshotStack, AnEntryOfALargePictureCostsWhatChangedNotThePicture) {
    // A 256 x 256 picture with alpha that does not pack; one state differs
    // from the next in one pixel's colour and, far from it, one pixel's alpha.
    Image pic = noise(256, 256, 11);
    pic.alpha.assign(pic.pixels.size(), 255);
    for (std::size_t i = 0; i < pic.alpha.size(); i += 3) pic.alpha[i] = static_cast<uint8_t>(i % 251);
    Image edited = pic;
    edited.set(3, 250, rgb(1, 2, 3));
    edited.alpha[edited.index(250, 3)] ^= 0x55;
    SnapshotStack stack;
    stack.push(state(pic));
    stack.push(state(edited));
    EXPECT_LT(stack.packedBytes(), 1024u);  // the whole picture is 320 KB
    EXPECT_EQ(stack.pop().pixels, edited);
    EXPECT_EQ(stack.back().pixels, pic);
}
