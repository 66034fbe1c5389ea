// The calculator's desktop program.

#include <QtGlobal>

#include "shell/command_line.h"
#include "shell/rpn_app.h"

int main(int argc, char** argv) {
    // The faceplate is pixel art whose keys are hit-tested in its own pixels:
    // it is shown one picture pixel to one screen pixel, never scaled.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (const auto status = rpn::shell::AnswerHelpOrVersion(argc, argv)) return *status;
    rpn::shell::CRPNApp app(argc, argv);
    if (!app.InitInstance()) return app.StartExitCode();
    return app.exec();
}
