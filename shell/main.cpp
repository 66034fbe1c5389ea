// The calculator's desktop program.

#include <QtGlobal>

#include "shell/rpn_app.h"

int main(int argc, char** argv) {
    // The faceplate is pixel art whose keys are hit-tested in its own pixels:
    // it is shown one picture pixel to one screen pixel, never scaled.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    rpn::shell::CRPNApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
