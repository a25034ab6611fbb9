/*
 * Binds the document's parts to the one Document and looks up window areas through window_ at each
 * call. All five pointers must therefore be set before use, and a replaced area is seen from the
 * next call.
 */
#include "shell/EditorServices.h"

#include "shell/Document.h"
#include "shell/WindowInterfaces.h"

namespace tl {

EditorServices::EditorServices(Platform& platform, MessageTable& messages, Document& doc, WindowInterfaces& window)
    : platform(platform), messages(messages), doc(doc), picture(doc), canvas(doc), readouts(doc), window_(window) {}

WindowLife& EditorServices::life() const { return *window_.life; }
WindowFocus& EditorServices::focus() const { return *window_.focus; }
SkinView& EditorServices::skinView() const { return *window_.skin; }
LanguageView& EditorServices::languageView() const { return *window_.language; }
Dialogs& EditorServices::dialogs() const { return *window_.dialogs; }

}  // namespace tl
