// The calculator's desktop program.

#include "engine/translation.h"
#include "shell/command_line.h"
#include "shell/framework/qt_translations.h"
#include "shell/rpn_app.h"

// Command lines answered early return their status before the application object exists; otherwise
// the event loop runs, and EndExitCode is asked only when the loop ended with 0.
int main(int argc, char** argv) {
    rpn::InitTranslations();
    if (const auto status = rpn::shell::AnswerHelpOrVersion(argc, argv)) return *status;
    if (const auto status = rpn::shell::AnswerWithoutDisplay(argc, argv)) return *status;
    rpn::shell::CRPNApp app(argc, argv);
    rpn::shell::InstallQtTranslations(app);
    if (!app.InitInstance()) return app.StartExitCode();
    const int status = app.exec();
    return status != 0 ? status : app.EndExitCode();
}
