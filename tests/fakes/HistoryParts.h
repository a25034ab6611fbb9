#pragma once
#include "fakes/PartServices.h"
#include "imaging/History.h"
#include "shell/SkinButtons.h"

namespace tl::test {

// The part fixture with the document's history, for the parts whose steps
// record an entry: the services record into a real History (with the skin
// buttons it enables), and the started document is its first entry, as the
// editor's start leaves them.
struct HistoryParts {
    explicit HistoryParts(Platform& platform);

    PartServices parts;
    SkinButtons skinButtons{parts.services};
    History history{parts.services, skinButtons};
};

}  // namespace tl::test
