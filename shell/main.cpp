// The calculator's desktop program.

#include "shell/command_line.h"
#include "shell/rpn_app.h"

int main(int argc, char** argv) {
    if (const auto status = rpn::shell::AnswerHelpOrVersion(argc, argv)) return *status;
    if (const auto status = rpn::shell::AnswerWithoutDisplay(argc, argv)) return *status;
    rpn::shell::CRPNApp app(argc, argv);
    if (!app.InitInstance()) return app.StartExitCode();
    const int status = app.exec();
    return status != 0 ? status : app.EndExitCode();
}
