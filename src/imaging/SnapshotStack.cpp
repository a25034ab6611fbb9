#include "imaging/SnapshotStack.h"

#include <lz4.h>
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
    out.shrink_to_fit();
    return out;
}

template <typename Value>
void decompress(const std::vector<char>& bytes, std::vector<Value>& pixels) {
    const int size = static_cast<int>(pixels.size() * sizeof(Value));
    if (size == 0) return;
    const int read = LZ4_decompress_safe(bytes.data(), reinterpret_cast<char*>(pixels.data()),
                                         static_cast<int>(bytes.size()), size);
    if (read != size) throw std::runtime_error("history entry could not be unpacked");
}

bool sameSize(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height; }

// `values` as their exclusive or with `above`'s when `difference`, else whole.
template <typename Value>
std::vector<char> packed(const std::vector<Value>& values, const std::vector<Value>& above, bool difference) {
    if (!difference) return compress(values);
    // Neighbouring states mostly agree, so their exclusive or is mostly zeros.
    std::vector<Value> diff(values.size());
    for (std::size_t i = 0; i < diff.size(); ++i) diff[i] = static_cast<Value>(values[i] ^ above[i]);
    return compress(diff);
}

template <typename Value>
void unpacked(const std::vector<char>& bytes, std::vector<Value>& values, const std::vector<Value>& above, bool difference) {
    decompress(bytes, values);
    if (difference)
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<Value>(values[i] ^ above[i]);
}

}  // namespace

SnapshotStack::Packed SnapshotStack::pack(const Snapshot& s, const Snapshot& above) {
    Packed p{s.width, s.height, s.stamp, s.pixels.width, s.pixels.height, sameSize(s.pixels, above.pixels), {}, {}, false};
    p.bytes = packed(s.pixels.pixels, above.pixels.pixels, p.difference);
    p.hasAlpha = s.pixels.hasAlpha();
    if (p.hasAlpha) p.alphaBytes = packed(s.pixels.alpha, above.pixels.alpha, p.difference && above.pixels.hasAlpha());
    return p;
}

Snapshot SnapshotStack::unpack(const Packed& p, const Snapshot& above) {
    Snapshot s{Image(p.pictureWidth, p.pictureHeight), p.width, p.height, p.stamp};
    unpacked(p.bytes, s.pixels.pixels, above.pixels.pixels, p.difference);
    if (p.hasAlpha) {
        s.pixels.alpha.resize(s.pixels.pixels.size());
        unpacked(p.alphaBytes, s.pixels.alpha, above.pixels.alpha, p.difference && above.pixels.hasAlpha());
    }
    return s;
}

void SnapshotStack::push(Snapshot s) {
    if (top_) below_.push_back(pack(*top_, s));
    top_ = std::move(s);
}

Snapshot SnapshotStack::pop() {
    Snapshot newest = std::move(*top_);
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
    for (std::size_t i = below_.size(); i-- > 0;) out[i] = unpack(below_[i], out[i + 1]);
    return out;
}

std::size_t SnapshotStack::packedBytes() const {
    std::size_t total = 0;
    for (const Packed& p : below_) total += p.bytes.size() + p.alphaBytes.size();
    return total;
}

}  // namespace tl
