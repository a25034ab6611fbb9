#pragma once

namespace tl {

// What the services and the editor hand out, declared for the headers that
// only hold them by reference: the document whole and by part, and the main
// window's interfaces by area.
class Document;
class DocumentPicture;
class CanvasRaster;
class Readouts;
class WindowLife;
class WindowFocus;
class SkinView;
class LanguageView;
class Dialogs;
struct WindowInterfaces;

}  // namespace tl
