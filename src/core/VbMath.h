#pragma once
#include <cmath>

namespace tl {

// Rounding to a whole number goes to the nearest integer with halves to the
// even neighbour, everywhere in the program.
inline int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// A number read from a file as a whole number in [lo, hi]: clamped while it
// is still a double, so an out-of-range value (or NaN, which gives lo) never
// reaches the conversion, whose result would be undefined.
inline int clampedWhole(double v, int lo, int hi, bool round = true) {
    if (!(v >= lo)) return lo;
    if (v > hi) return hi;
    return round ? roundHalfEven(v) : static_cast<int>(v);
}

// Integer division truncating toward zero, and mod taking the dividend's sign:
// exactly what C++ does, named so the intent is visible at the call site.
constexpr int truncDiv(int a, int b) { return a / b; }
constexpr int signedMod(int a, int b) { return a % b; }

}  // namespace tl
