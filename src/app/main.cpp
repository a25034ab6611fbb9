#include <QApplication>
#include <string>
#include <vector>

#include "platform/qt/QtPlatform.h"
#include "shell/Editor.h"
#include "shell/PathNames.h"
#include "shell/widgets/Form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tesselink");

    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

    tl::QtPlatform platform;
    tl::Editor editor(platform);
    tl::Form1 window(editor);
    platform.setDialogParent(&window);

    // Another instance, or a failed screen check, ends the program quietly.
    if (!editor.Load(tl::commandLinePath(args))) return 0;
    return app.exec();
}
