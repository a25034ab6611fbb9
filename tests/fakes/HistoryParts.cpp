/*
 * Points the services' recorder at this object's history, then pushes the started document.
 */
#include "fakes/HistoryParts.h"

#include "shell/EditorServices.h"

namespace tl::test {

HistoryParts::HistoryParts(Platform& platform) : parts(platform) {
    parts.services.setHistoryRecorder([this] { history.PushUndo(); });
    history.PushUndo();
}

}  // namespace tl::test
