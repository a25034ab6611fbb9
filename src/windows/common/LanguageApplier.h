#pragma once

#include <QStringList>

class QWidget;

namespace tl {

class IniFile;

// Sets a window's caption and the texts of its controls from a language pack.
// The section is the window's object name; each control's key is its object
// name (an array member is named "name_index"). Labels, frames, buttons,
// check and option buttons, text boxes, menus and menu items take a text;
// pictures, lists, combos and shapes take none, nor do controls marked with
// `takeNoLanguageText`. A menu separator stays one only while its text is "-".
void ApplyLanguage(QWidget* window, const IniFile& pack);

// The names (pack keys) of the window's controls that take a pack text.
QStringList captionedControls(QWidget* window);

// Marks a control that is not one of the window's captioned controls (the
// skin's buttons, for instance), so `ApplyLanguage` leaves its text alone.
void takeNoLanguageText(QWidget* control);

}  // namespace tl
