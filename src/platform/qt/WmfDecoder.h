#pragma once
#include <optional>
#include <string>

#include "core/Image.h"

namespace tl {

// Renders a Windows metafile (.wmf) at 96 dots per inch with libwmf.
// Gives nothing when the file is not a metafile or cannot be rendered.
std::optional<Image> renderMetafile(const std::string& path);

}  // namespace tl
