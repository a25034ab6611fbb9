// Windows programs and libraries: headers, sections, the resource tree and
// the icon found there, then that icon as an icon file.
#include "FuzzInput.h"
#include "formats/IconReader.h"
#include "formats/PeResources.h"

TESSELINK_FUZZ_TARGET({
    if (const auto icon = tl::findPeIcon(bytes, 0x0409)) (void)tl::readIconBytes(tl::iconFileOf(*icon));
})
