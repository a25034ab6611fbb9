#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tl {

class ThemeMaker;

// The "Make Cursor Theme" window, a thin window over ThemeMaker: the pack
// folder (chosen or dropped), the table of roles with each cursor playing,
// the theme's name and sizes, Make, Install and Exit.
class ThemeWindow : public QDialog {
    Q_OBJECT
public:
    ThemeWindow(ThemeMaker& model, QWidget* owner);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Brings the controls up to date with the model.
    void showModel();
    // Shows each preview's frame for the time since the table was filled.
    void stepPreviews();
    // Takes the name and sizes from the controls into the model.
    void takeChoices();

    ThemeMaker& model_;
    QLabel* lblPack_;
    QTableWidget* lstRoles_;
    QLineEdit* txtName_;
    std::vector<QCheckBox*> chkSize_;
    QTimer player_;
    QElapsedTimer sinceFilled_;
    std::vector<std::size_t> shownFrames_;
};

}  // namespace tl
