// The editor's own start-up, ended at the first paint of its window.
#include <QFile>
#include <QStandardPaths>

#include "FirstPaint.h"
#include "windows/main/EditorProgram.h"

int main(int argc, char** argv) {
    tl::EditorProgram program(argc, argv);
    tl::bench::QuitAtFirstPaint quit;
    // A normal end releases the single-instance lock; so does this one.
    quit.beforeExit = [] {
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/tesselink/tesselink.lock");
    };
    program.application().installEventFilter(&quit);
    if (program.start() != tl::EditorProgram::Start::Running) return 1;
    return QApplication::exec();
}
