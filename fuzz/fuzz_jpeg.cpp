// JPEG through libjpeg-turbo.
#include "FuzzInput.h"
#include "formats/PictureReaders.h"

TESSELINK_FUZZ_TARGET((void)tl::readJpeg(bytes.data(), bytes.size()))
