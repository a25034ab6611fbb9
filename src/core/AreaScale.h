#pragma once
#include <utility>
#include <vector>

#include "core/Image.h"

namespace tl {

// The size a picture of width x height takes when it is reduced to fit in
// maxSide x maxSide with its aspect ratio kept (each side at least 1).
// A picture that already fits keeps its size.
void fittedSize(int width, int height, int maxSide, int& outWidth, int& outHeight);

// `source` reduced to width x height by area averaging: every target pixel
// is the mean of the source area it covers, weighted by coverage, so fine
// detail blends instead of being dropped. Colours are averaged weighted by
// their alpha, so transparent pixels never tint their neighbours. The
// result has alpha when the source has.
Image areaScaled(const Image& source, int width, int height);

// `source` scaled by area averaging to fit width x height with its shape
// kept, centred on transparency: the result always has alpha, 0 around a
// picture of another aspect ratio.
Image areaFitted(const Image& source, int width, int height);

// `source` reduced to every size of `sizes` (width, height), in their order,
// each as areaScaled makes it: a size whose sides divide those of a larger
// one is averaged from that one's unrounded values, which is the same area
// average (to within floating-point rounding) for a fraction of the work.
std::vector<Image> areaScaledSizes(const Image& source, const std::vector<std::pair<int, int>>& sizes);

}  // namespace tl
