#pragma once
#include <QDialog>

namespace tl {

// The about box: the program's icon, five labels and OK. On load Label1
// to Label3 show the version, the product name and the comments; each time
// the box becomes active the language pack's "frmAbout" texts replace them
// and the skin is applied (prepareDialog). OK closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner);
};

}  // namespace tl
