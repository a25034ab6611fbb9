/*
 * Writes a language pack's texts into a window's widgets. One filter picks the widgets that take a
 * text, by name, mark and kind; both the applying and the listing of names go through it, so they
 * agree on the set. Each text then goes through the setter of the widget's own kind.
 */
#include "windows/common/LanguageApplier.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <vector>

#include "resources/LanguagePack.h"

namespace tl {

namespace {

constexpr const char* NoLanguageText = "tlNoLanguageText";

// A label shows "&&" as one "&" and drops the single "&" of a mnemonic.
QString labelText(const QString& text) {
    // For example, "Save && E&xit" becomes "Save & Exit"; a single "&" at the very end is dropped
    // too.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '&') {
            out += '&';
            // Steps over the second "&" of the pair, which would otherwise be read as the start of
            // another one.
            ++i;
        }
    }
    return out;
}

// The object name is the pack key, so a nameless object has nothing to look up. Names starting
// with "qt_" are those Qt gives its own inner widgets.
bool takesText(const QObject* o) {
    const QString name = o->objectName();
    return !name.isEmpty() && !name.startsWith("qt_") && !o->property(NoLanguageText).toBool();
}

bool isCaptionedKind(const QObject* o) {
    // An action counts only when a menu is its parent; one owned by a window or another object is
    // passed over even if a menu shows it.
    if (auto* item = qobject_cast<const QAction*>(o)) return qobject_cast<QMenu*>(item->parent()) != nullptr;
    return qobject_cast<const QLabel*>(o) || qobject_cast<const QGroupBox*>(o) ||
           qobject_cast<const QAbstractButton*>(o) || qobject_cast<const QLineEdit*>(o) ||
           qobject_cast<const QPlainTextEdit*>(o) || qobject_cast<const QTextEdit*>(o) || qobject_cast<const QMenu*>(o);
}

std::vector<QObject*> captioned(QWidget* window) {
    std::vector<QObject*> out;
    // The search goes through all levels, so controls inside group boxes are found, and submenu
    // items too; the window itself is not among them.
    for (QObject* o : window->findChildren<QObject*>())
        if (takesText(o) && isCaptionedKind(o)) out.push_back(o);
    return out;
}

// Sets one captioned control's text.
void applyText(QObject* o, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(o)) {
        label->setText(labelText(text));
    } else if (auto* frame = qobject_cast<QGroupBox*>(o)) {
        frame->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
        button->setText(text);
        button->update();
    } else if (auto* line = qobject_cast<QLineEdit*>(o)) {
        line->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(o)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(o)) {
        rich->setPlainText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(o)) {
        menu->setTitle(text);
    } else if (auto* item = qobject_cast<QAction*>(o)) {
        // Set both ways, so an item that was a separator under one pack becomes a normal item
        // again when the next pack gives it a text.
        item->setSeparator(text == "-");
        if (text != "-") item->setText(text);
    }
}

}  // namespace

void ApplyLanguage(QWidget* window, const IniFile& pack) {
    const std::string section = window->objectName().toStdString();
    window->setWindowTitle(QString::fromStdString(windowCaption(pack, section)));
    for (QObject* o : captioned(window))
        applyText(o, QString::fromStdString(controlText(pack, section, o->objectName().toStdString())));
}

QStringList captionedControls(QWidget* window) {
    QStringList names;
    for (QObject* o : captioned(window)) names << o->objectName();
    return names;
}

void takeNoLanguageText(QWidget* control) { control->setProperty(NoLanguageText, true); }

}  // namespace tl
