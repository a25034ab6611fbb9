#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace tl {

class AniBuilder;

// The animated cursor builder, a thin window over AniBuilder: the place,
// folder and file lists on the left, the transfer buttons, the preview and
// the frame list, the interval, Create (the default button: Enter runs it)
// and Exit.
class AniBuilderWindow : public QDialog {
    Q_OBJECT
public:
    AniBuilderWindow(AniBuilder& model, QWidget* owner);

    // Brings every control up to date with the model.
    void showModel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void wireControls();
    void showFolderList();

    AniBuilder& model_;
    QComboBox* drvDrive_ = nullptr;
    QTreeWidget* drDir_ = nullptr;
    QListWidget* fleFile_ = nullptr;
    QListWidget* lstFiles_ = nullptr;
    QWidget* picPrev_ = nullptr;
    QLineEdit* txtInterval_ = nullptr;
    QLabel* lblRate_ = nullptr;
};

}  // namespace tl
