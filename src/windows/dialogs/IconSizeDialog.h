#pragma once
#include <optional>

#include <QDialog>

#include "shell/DialogAnswers.h"

class QLineEdit;
class QRadioButton;

namespace tl {

class IconResize;

// The icon size dialog, a thin window over IconResize. It is made once
// and hidden between uses; each showing takes the model's last choice.
class IconSizeDialog : public QDialog {
    Q_OBJECT
public:
    IconSizeDialog(IconResize& model, QWidget* parent);

    // Shows the dialog modally with the model's choice and texts; the size
    // its OK gives, nothing when cancelled or closed.
    std::optional<IconSize> ask();

private:
    void showChoice();

    IconResize& model_;
    QRadioButton* options_[6] = {};
    QLineEdit* lblW_ = nullptr;
    QLineEdit* lblH_ = nullptr;
    std::optional<IconSize> answer_;
};

}  // namespace tl
