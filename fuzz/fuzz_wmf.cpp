// Windows metafiles: the structure check, then libwmf.
#include "FuzzInput.h"
#include "formats/PictureReaders.h"

TESSELINK_FUZZ_TARGET((void)tl::readWmf(bytes.data(), bytes.size()))
