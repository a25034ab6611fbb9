// The editor's own start-up, ended at the first paint of its window.
#include <QApplication>
#include <QFile>
#include <QStandardPaths>

#include "FirstPaint.h"
#include "shell/widgets/EditorProgram.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tl::bench::QuitAtFirstPaint quit;
    // A normal end releases the single-instance lock; so does this one.
    quit.beforeExit = [] {
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/tesselink/tesselink.lock");
    };
    app.installEventFilter(&quit);
    tl::EditorProgram program;
    if (!program.start(argc, argv)) return 1;
    return app.exec();
}
