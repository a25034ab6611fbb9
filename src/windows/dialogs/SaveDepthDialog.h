#pragma once
#include <QDialog>

class QRadioButton;

namespace tl {

class SaveOptions;

// The save-options dialog: the colour depth of an icon. A thin window over
// SaveOptions; OK keeps the choice, Cancel sets the cancel flag, and the
// window frame closes it without either.
class SaveDepthDialog : public QDialog {
    Q_OBJECT
public:
    SaveDepthDialog(SaveOptions& options, bool& saveDialogCancelled, QWidget* parent);

    QRadioButton* option(int depth) const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;  // Escape acts as Cancel

private:
    void confirm();
    void cancel();

    SaveOptions& options_;
    bool& cancelled_;
    bool closingByButton_ = false;
    bool closingByFrame_ = false;
};

}  // namespace tl
