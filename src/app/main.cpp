#include <QApplication>

#include "shell/widgets/EditorProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tl::EditorProgram program;
    // Another instance, or a failed screen check, ends the program quietly.
    if (!program.start(argc, argv)) return 0;
    return app.exec();
}
