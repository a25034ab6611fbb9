#pragma once
#include <array>

#include "core/Colour.h"

namespace tl {

// The classic 16-colour table: the main window's palette boxes, in order.
inline constexpr std::array<Colour, 16> Standard16Colours = {
    rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),   rgb(0, 128, 128),
    rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0), rgb(192, 192, 192),
    rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0),   rgb(0, 255, 255),
    rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0), rgb(255, 255, 255),
};

}  // namespace tl
