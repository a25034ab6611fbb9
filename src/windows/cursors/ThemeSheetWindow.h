#pragma once
#include <QDialog>

class QLabel;
class QListWidget;

namespace tl {

class ThemeSheet;
class CursorPreviews;

// The sheet of a cursor theme opened with File > Open, a thin window over
// ThemeSheet: the theme's name, folder and the themes it takes missing
// cursors from, then every cursor file of it at twice its size on a
// checkerboard (animated ones playing), named by its file and telling its
// sizes and other names when pointed at. A double-click (or Enter, or
// Edit) opens one in the editor with every size; the sheet stays open
// beside it and shows a cursor again once its file was saved.
class ThemeSheetWindow : public QDialog {
    Q_OBJECT
public:
    ThemeSheetWindow(ThemeSheet& model, QWidget* owner);

    // Brings the window up to date with the model's theme.
    void showModel();

protected:
    void changeEvent(QEvent* event) override;

private:
    void openSelected();
    // The tooltips and the line of inherited themes in the pack's words.
    void showTexts();

    ThemeSheet& model_;
    QLabel* lblName_;
    QLabel* lblFolder_;
    QLabel* lblInherits_;
    QListWidget* lstCursors_;
    CursorPreviews* previews_;
};

}  // namespace tl
