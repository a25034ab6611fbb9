/*
 * Keeps a history as a chain in which a packed entry can be rebuilt only from the whole entry
 * directly above it. Pushing packs the old top against the new one; popping rebuilds the next top
 * from the entry being taken off. Differences are written as runs and then compressed, and read
 * back in the reverse order. Data that cannot be packed or read back throws std::runtime_error.
 */
#include "imaging/SnapshotStack.h"

#include <lz4.h>
#include <cstring>
#include <stdexcept>

namespace tl {

namespace {

// The values (colours or alpha) as LZ4 bytes: an empty picture packs to nothing.
template <typename Value>
std::vector<char> compress(const std::vector<Value>& pixels) {
    const int size = static_cast<int>(pixels.size() * sizeof(Value));
    if (size == 0) return {};
    std::vector<char> out(static_cast<std::size_t>(LZ4_compressBound(size)));
    const int written = LZ4_compress_default(reinterpret_cast<const char*>(pixels.data()), out.data(), size,
                                             static_cast<int>(out.size()));
    if (written <= 0) throw std::runtime_error("history entry could not be packed");
    out.resize(static_cast<std::size_t>(written));
    // The buffer was sized for LZ4's worst case, and resize alone would keep that capacity for as
    // long as the entry lives.
    out.shrink_to_fit();
    return out;
}

template <typename Value>
void decompress(const std::vector<char>& bytes, std::vector<Value>& pixels) {
    // The caller must size `pixels` beforehand: an LZ4 block does not record its unpacked length,
    // so this size is both the limit and the check.
    const int size = static_cast<int>(pixels.size() * sizeof(Value));
    if (size == 0) return;
    const int read = LZ4_decompress_safe(bytes.data(), reinterpret_cast<char*>(pixels.data()),
                                         static_cast<int>(bytes.size()), size);
    if (read != size) throw std::runtime_error("history entry could not be unpacked");
}

bool sameSize(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height; }

// Seven bits a byte, lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02. Zero
// still takes one byte.
void putCount(std::vector<char>& out, std::size_t n) {
    do {
        const auto low = static_cast<unsigned char>(n & 0x7F);
        n >>= 7;
        out.push_back(static_cast<char>(n ? low | 0x80 : low));
    } while (n);
}

// Moves `at` past the count it reads; throws when the bytes end before one with a clear high bit.
std::size_t takeCount(const std::vector<char>& in, std::size_t& at) {
    std::size_t n = 0;
    for (int shift = 0; at < in.size(); shift += 7) {
        const auto byte = static_cast<unsigned char>(in[at++]);
        n |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return n;
    }
    throw std::runtime_error("history entry could not be unpacked");
}

// The exclusive or of `values` and `above` as runs: a count of equal values,
// a count of differing ones and their exclusive ors, again and again; then
// packed with LZ4. An entry costs what changed, wherever it lies, not the
// picture. `rawSize` is the size of the runs before packing.
template <typename Value>
std::vector<char> packedDifference(const std::vector<Value>& values, const std::vector<Value>& above, int& rawSize) {
    std::vector<char> runs;
    const std::size_t n = values.size();
    // Values 5 5 7 9 over 5 5 5 9 give the counts 2 and 1, the exclusive or 2, then the counts 1
    // and 0. `above` must be at least as long as `values`.
    for (std::size_t i = 0; i < n;) {
        const std::size_t same = i;
        while (i < n && values[i] == above[i]) ++i;
        const std::size_t differing = i;
        while (i < n && values[i] != above[i]) ++i;
        putCount(runs, differing - same);
        putCount(runs, i - differing);
        for (std::size_t j = differing; j < i; ++j) {
            const auto x = static_cast<Value>(values[j] ^ above[j]);
            const auto* bytes = reinterpret_cast<const char*>(&x);
            runs.insert(runs.end(), bytes, bytes + sizeof(Value));
        }
    }
    rawSize = static_cast<int>(runs.size());
    return compress(runs);
}

// `above`'s values with the packed runs applied.
template <typename Value>
void unpackedDifference(const std::vector<char>& bytes, int rawSize, std::vector<Value>& values, const std::vector<Value>& above) {
    std::vector<char> runs(static_cast<std::size_t>(rawSize));
    decompress(bytes, runs);
    // Starting from a copy, equal runs need only a skip; a second exclusive or restores the rest,
    // as 5 ^ 2 gives 7 again.
    values = above;
    std::size_t at = 0, i = 0;
    while (at < runs.size()) {
        i += takeCount(runs, at);
        const std::size_t differing = takeCount(runs, at);
        if (i + differing > values.size() || at + differing * sizeof(Value) > runs.size())
            throw std::runtime_error("history entry could not be unpacked");
        for (std::size_t j = 0; j < differing; ++j, ++i, at += sizeof(Value)) {
            Value x;
            // Counts vary in length, so a value may start at an address not aligned for its type;
            // hence the copy.
            std::memcpy(&x, runs.data() + at, sizeof(Value));
            values[i] = static_cast<Value>(values[i] ^ x);
        }
    }
}

}  // namespace

SnapshotStack::Packed SnapshotStack::pack(const Snapshot& s, const Snapshot& above) {
    const Image& picture = s.pixels;
    // The initialisers follow the field order of Packed. Picture sizes, not the recorded document
    // sizes, decide whether a difference is possible.
    Packed p{s.width, s.height, s.stamp, picture.width, picture.height, sameSize(picture, above.pixels), 0, 0, {}, {}, false};
    p.hasAlpha = picture.hasAlpha();
    if (!p.difference) {
        p.bytes = compress(picture.pixels);
        if (p.hasAlpha) p.alphaBytes = compress(picture.alpha);
        return p;
    }
    p.bytes = packedDifference(picture.pixels, above.pixels.pixels, p.rawSize);
    // Alpha that the entry above lacks is kept whole.
    if (p.hasAlpha)
        p.alphaBytes = above.pixels.hasAlpha() ? packedDifference(picture.alpha, above.pixels.alpha, p.rawAlphaSize)
                                               : compress(picture.alpha);
    return p;
}

// `above` must equal the entry given to pack: how the alpha was packed is not stored but worked
// out again from whether `above` has alpha.
Snapshot SnapshotStack::unpack(const Packed& p, const Snapshot& above) {
    Snapshot s{Image(p.pictureWidth, p.pictureHeight), p.width, p.height, p.stamp};
    Image& picture = s.pixels;
    if (p.difference)
        unpackedDifference(p.bytes, p.rawSize, picture.pixels, above.pixels.pixels);
    else
        decompress(p.bytes, picture.pixels);
    if (p.hasAlpha) {
        if (p.difference && above.pixels.hasAlpha()) {
            unpackedDifference(p.alphaBytes, p.rawAlphaSize, picture.alpha, above.pixels.alpha);
        } else {
            picture.alpha.resize(picture.pixels.size());
            decompress(p.alphaBytes, picture.alpha);
        }
    }
    return s;
}

void SnapshotStack::push(Snapshot s) {
    // Packing comes before the move, while both entries are still whole.
    if (top_) below_.push_back(pack(*top_, s));
    top_ = std::move(s);
}

Snapshot SnapshotStack::pop() {
    Snapshot newest = std::move(*top_);
    // A moved-from optional still holds a value, so without the reset a stack of one would not
    // become empty.
    top_.reset();
    if (!below_.empty()) {
        top_ = unpack(below_.back(), newest);
        below_.pop_back();
    }
    return newest;
}

void SnapshotStack::clear() {
    below_.clear();
    below_.shrink_to_fit();
    top_.reset();
}

std::vector<Snapshot> SnapshotStack::all() const {
    if (!top_) return {};
    std::vector<Snapshot> out(size());
    out.back() = *top_;
    // Runs from newest to oldest because out[i + 1] must already be whole when out[i] is unpacked.
    for (std::size_t i = below_.size(); i-- > 0;) out[i] = unpack(below_[i], out[i + 1]);
    return out;
}

std::size_t SnapshotStack::packedBytes() const {
    std::size_t total = 0;
    for (const Packed& p : below_) total += p.bytes.size() + p.alphaBytes.size();
    return total;
}

}  // namespace tl
