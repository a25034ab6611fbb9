#pragma once
#include <QImage>
#include <QWidget>

class QLabel;
class QRadioButton;
class QScrollArea;

namespace tl {

class DocumentPicture;
class PackSource;
class PictureImport;

// The picture at 1:1 (picInner): reports presses, moves, releases and double
// clicks in picture pixels and draws the chosen rectangle over it.
class ImportPicture : public QWidget {
    Q_OBJECT
public:
    ImportPicture(PictureImport& model, QWidget* parent);

signals:
    void areaChosen();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    QRect shownRect() const;

    PictureImport& model_;
    QImage picture_;
};

// The import window: the view frmScroll (the picture with scroll bars) above
// the panel frmSelect (the two previews, the options, Import and Cancel).
// It closes itself when the import ends; closing it cancels the import.
class PictureImportWindow : public QWidget {
    Q_OBJECT
public:
    PictureImportWindow(PictureImport& model, const DocumentPicture& picture, const PackSource& packs, QWidget* owner);

protected:
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    QWidget* buildPanel();
    void showPreviews();
    void applyTexts();
    void fitToContents();

    PictureImport& model_;
    const DocumentPicture& picture_;
    const PackSource& packs_;
    QScrollArea* frmScroll_ = nullptr;
    QWidget* frmSelect_ = nullptr;
    QLabel* picRatio_ = nullptr;
    QLabel* picFill_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QString transparentText_;
    bool ended_ = false;
};

}  // namespace tl
