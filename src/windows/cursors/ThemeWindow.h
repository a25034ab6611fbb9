#pragma once
#include <QDialog>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tl {

class ThemeMaker;
class CursorPreviews;

// The "Make Cursor Theme" window, a thin window over ThemeMaker: the pack
// folder (chosen or dropped) and its scheme, the table of roles with each
// cursor playing (a role's file changed by a double-click or by dropping a
// cursor on its row), the theme's name and sizes, Make, Install, Use as My
// Cursor Theme, the theme in use before with a button to use it again, and Exit.
class ThemeWindow : public QDialog {
    Q_OBJECT
public:
    ThemeWindow(ThemeMaker& model, QWidget* owner);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Drops on the table: on a role's row they reach the model with the row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Brings the controls up to date with the model.
    void showModel();
    // Brings the table up to date with the model's rows.
    void showRows();
    // Takes the name and sizes from the controls into the model.
    void takeChoices();
    // Dropped local files: to the model, with the role's row when dropped on one.
    bool dropPaths(QDropEvent* event, std::optional<std::size_t> row);

    ThemeMaker& model_;
    QLabel* lblPack_;
    QComboBox* cboScheme_;
    QTableWidget* lstRoles_;
    QLineEdit* txtName_;
    std::vector<QCheckBox*> chkSize_;
    CursorPreviews* previews_;
};

}  // namespace tl
