#include "windows/common/SkinnedToolBar.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <cstring>

#include "platform/qt/QtImage.h"
#include "editor/Editor.h"
#include "windows/common/WidgetPlacement.h"
#include "resources/SkinFile.h"
#include "windows/common/LanguageApplier.h"
#include "editor/CommandSurface.h"
#include "shell/SkinButtons.h"
#include "ui/Languages.h"

namespace tl {

namespace {

constexpr const char* SkinProperty = "skin";

// The plain layout, used without a complete skin: the toolbar's buttons from
// the left, the tool box's in two columns, and a short caption for each.
struct PlainButton {
    const char* name;
    const char* caption;
};
const PlainButton PlainToolBar[] = {{"New", "New"},   {"Open", "Open"}, {"Save", "Save"}, {"Cut", "Cut"},
                                    {"Copy", "Copy"}, {"Paste", "Pst"}, {"Delete", "Del"}, {"Undo", "Undo"},
                                    {"Redo", "Redo"}, {"Help", "?"}};
const PlainButton PlainToolBox[] = {
    {"Pencil", "Pen"},  {"Eraser", "Ers"},     {"Line", "Line"},     {"Flood", "Fill"},       {"Rect", "Rect"},
    {"FilledRect", "FRct"}, {"Ellipse", "Ell"}, {"FilledEllipse", "FEll"}, {"Text", "Txt"}, {"Picker", "Pick"},
    {"Changer", "Chg"}, {"Region", "Sel"},     {"Inverse", "Inv"},   {"Gray", "Gray"},        {"Sharp", "Shp"},
    {"Blur", "Blur"},   {"MoveU", "Up"},       {"MoveD", "Dn"},      {"MoveL", "Lt"},         {"MoveR", "Rt"}};

TwipRect plainToolBarPlace(int i) { return TwipRect{30 + i * 540, 60, 510, 450}; }
TwipRect plainToolBoxPlace(int i) { return TwipRect{75 + (i % 2) * 525, 180 + (i / 2) * 540, 510, 450}; }

// The active skin's style sheet. It is given to the skinned parts and the
// skinned dialogs rather than to the whole program: the toolkit matches every
// rule against every widget that comes under a sheet, on each polish and paint,
// which for the whole main window cost more than its skinned parts need.
QString& skinSheet() {
    static QString sheet;
    return sheet;
}

bool sheetStylesElement(const char* element) {
    const QString name = QString::fromLatin1(element);
    return skinSheet().contains("\"" + name + "\"") || skinSheet().contains("'" + name + "'");
}

// Gives `widget` the skin's sheet, unless it already comes under it.
void giveSkinSheet(QWidget* widget) {
    if (skinSheet().isEmpty()) return;
    for (QWidget* w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->styleSheet() == skinSheet()) return;
    widget->setStyleSheet(skinSheet());
}

std::vector<std::string> routedNames() {
    std::vector<std::string> names;
    for (const Command& c : commandTable())
        if (c.skinButton) names.emplace_back(c.skinButton);
    return names;
}

SkinButton* addButton(Editor& editor, QWidget* area, const std::string& name, const std::string& tipKey,
                      const TwipRect& place) {
    auto* button = new SkinButton(editor, name, tipKey, area);
    placeTwips(button, place);
    button->setEnabled(editor.skinButtons.skinButtonEnabled(name));
    button->show();
    return button;
}

class DialogPreparation : public QObject {
public:
    DialogPreparation(QWidget* dialog, const PackSource& packs, bool framed)
        : QObject(dialog), packs_(packs), framed_(framed) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            auto* dialog = static_cast<QWidget*>(watched);
            ApplyLanguage(dialog, packs_.activePack());
            skinDialog(dialog, framed_);
        }
        return false;
    }

private:
    const PackSource& packs_;
    bool framed_;
};

}  // namespace

SkinButton::SkinButton(Editor& editor, const std::string& name, const std::string& tipKey, QWidget* parent)
    : QToolButton(parent), editor_(editor), name_(name), tipKey_(tipKey) {
    setObjectName(QString::fromStdString(name));
    takeNoLanguageText(this);
    setSkinClass(this, "Element");
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, [this] { editor_.commands.skinButtonClicked(name_); });
}

bool SkinButton::event(QEvent* event) {
    if (event->type() == QEvent::Enter) {
        try {
            if (const auto tip = editor_.commands.SkinButton_Hover(name_, tipKey_))
                setToolTip(QString::fromStdString(*tip));
        } catch (...) {
            // A tooltip that cannot be read keeps the one shown before.
        }
    }
    return QToolButton::event(event);
}

bool buildSkinnedAreas(QWidget* window, Editor& editor, const SkinFile& skin) {
    auto* toolBar = window->findChild<QWidget*>("picToolBar");
    auto* toolBox = window->findChild<QWidget*>("picToolBox");
    if (!toolBar || !toolBox) return false;
    for (QWidget* area : {toolBar, toolBox})
        for (SkinButton* old : area->findChildren<SkinButton*>(Qt::FindDirectChildrenOnly)) delete old;

    const bool complete = skin.found && skin.missing(routedNames()).empty();
    if (complete) {
        for (const SkinButtonSpec& b : skin.buttons) {
            if (!commandOfSkinButton(b.name)) continue;
            SkinButton* button = addButton(editor, b.area == SkinFile::ToolBox ? toolBox : toolBar, b.name,
                                           b.tipKey, b.place);
            const QPixmap picture = dataPicture(QString::fromStdString(b.picture));
            button->setIcon(QIcon(picture));
            button->setIconSize(picture.isNull() ? QSize(16, 16) : picture.size());
        }
        return true;
    }
    int i = 0;
    for (const PlainButton& b : PlainToolBar)
        addButton(editor, toolBar, b.name, b.name, plainToolBarPlace(i++))->setText(b.caption);
    i = 0;
    for (const PlainButton& b : PlainToolBox)
        addButton(editor, toolBox, b.name, b.name, plainToolBoxPlace(i++))->setText(b.caption);
    return false;
}

void applySkinLook(const SkinFile& skin, QWidget* window) {
    if (!skin.fontFamilies.empty() || skin.fontPointSize > 0) {
        QFont font = QApplication::font();
        if (!skin.fontFamilies.empty()) {
            QStringList families;
            for (const std::string& f : skin.fontFamilies) families << QString::fromStdString(f);
            font.setFamilies(families);
        }
        if (skin.fontPointSize > 0) font.setPointSizeF(skin.fontPointSize);
        QApplication::setFont(font);
        window->setFont(font);
    }
    skinSheet() = QString::fromStdString(skin.styleSheet);
}

void setSkinClass(QWidget* widget, const char* element) {
    // The main window takes the sheet as a whole only when a rule is written
    // for it; otherwise its skinned parts carry it.
    if (std::strcmp(element, "Form") != 0 || sheetStylesElement("Form")) giveSkinSheet(widget);
    if (widget->property(SkinProperty).toString() == element) return;
    widget->setProperty(SkinProperty, element);
    // A widget not polished yet takes its look from the property when it is.
    if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

void skinDialog(QWidget* dialog, bool framed) {
    giveSkinSheet(dialog);
    if (framed) setSkinClass(dialog, "smallForm");
    for (QLabel* w : dialog->findChildren<QLabel*>()) setSkinClass(w, "Label");
    for (QGroupBox* w : dialog->findChildren<QGroupBox*>()) setSkinClass(w, "Frame");
    for (QRadioButton* w : dialog->findChildren<QRadioButton*>()) setSkinClass(w, "Radio");
    for (QPushButton* w : dialog->findChildren<QPushButton*>()) setSkinClass(w, "Button");
}

void prepareDialog(QWidget* dialog, const PackSource& packs, bool framed) {
    giveSkinSheet(dialog);  // before the first show, so the dialog never appears plain
    dialog->installEventFilter(new DialogPreparation(dialog, packs, framed));
}

}  // namespace tl
