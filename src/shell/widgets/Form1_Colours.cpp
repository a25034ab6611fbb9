// The main window's colour column: palette boxes, paint-colour swatches, the
// transparent swatch, "More Colors" and "Change", and their read-outs.
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "editor/Editor.h"
#include "shell/widgets/CanvasWidget.h"
#include "shell/widgets/Form1.h"
#include "shell/widgets/WidgetPlacement.h"
#include "imaging/ColourPanel.h"

namespace tl {

namespace {

// Turns mouse presses and moves on the colour controls into model calls. The
// moves are taken here, so the window's own move handler (which empties the
// read-out) does not see them.
class ColourEvents : public QObject {
public:
    ColourEvents(Editor& editor, QObject* parent) : QObject(parent), panel_(editor.colours) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString name = watched->objectName();
        const QEvent::Type type = event->type();
        const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
        if (!press && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
        const int button = press ? CanvasWidget::buttonCode(static_cast<QMouseEvent*>(event)->button()) : 0;

        if (name == "cmdMore") {
            if (!press) return false;
            // The press opens the dialog; the click of the same press is the model's to drop.
            panel_.cmdMore_MouseDown(button);
            panel_.cmdMore_Click();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) return true;
        if (name.startsWith("picColor_")) {
            const int index = name.mid(9).toInt();
            press ? panel_.picColor_MouseDown(index, button) : panel_.picColor_MouseMove(index);
        } else if (name == "pic16Color") {
            press ? panel_.pic16Color_MouseDown(button) : panel_.pic16Color_MouseMove();
        } else if (name == "picTransparent") {
            press ? panel_.picTransparent_MouseDown(button) : panel_.picTransparent_MouseMove();
        } else if (name == "PicMseColor") {
            if (!press) panel_.PicMseColor_MouseMove();
        } else if (name == "PicMseColorR") {
            if (!press) panel_.PicMseColorR_MouseMove();
        }
        return true;
    }

private:
    ColourPanel& panel_;
};

}  // namespace

void Form1::wireColourPanel() {
    auto* events = new ColourEvents(editor_, this);
    QStringList names{"pic16Color", "picTransparent", "PicMseColor", "PicMseColorR", "cmdMore"};
    for (int i = 0; i < 16; ++i) names << QString("picColor_%1").arg(i);
    for (const QString& name : names) {
        if (auto* w = findChild<QWidget*>(name)) {
            w->setMouseTracking(true);
            w->installEventFilter(events);
        }
    }
    auto* more = findChild<QPushButton*>("cmdMore");
    // A click alone comes from the keyboard: mouse presses never reach the button.
    connect(more, &QPushButton::clicked, this, [this] { editor_.colours.cmdMore_Click(); });
    connect(findChild<QPushButton*>("cmdChangeTC"), &QPushButton::clicked, this,
            [this] { editor_.colours.cmdChangeTC_Click(); });
}

void Form1::refreshColours() {
    setBackColour(picTransparent_, editor_.doc.TransparentColor);
    label5_->setText(QString::fromStdString(editor_.colours.Label5));  // QLabel skips an unchanged text
}

}  // namespace tl
