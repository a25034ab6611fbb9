#pragma once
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

}  // namespace tl
