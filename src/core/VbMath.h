#pragma once
#include <cmath>

namespace tl {

// Rounding to a whole number goes to the nearest integer with halves to the
// even neighbour, everywhere in the program.
inline int roundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Integer division truncating toward zero, and mod taking the dividend's sign:
// exactly what C++ does, named so the intent is visible at the call site.
constexpr int truncDiv(int a, int b) { return a / b; }
constexpr int signedMod(int a, int b) { return a % b; }

}  // namespace tl
