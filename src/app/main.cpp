#include "shell/widgets/EditorProgram.h"

int main(int argc, char** argv) {
    tl::EditorProgram program(argc, argv);
    // Another instance, or a failed screen check, ends the program quietly.
    if (!program.start()) return 0;
    return QApplication::exec();
}
