// The calculator's desktop program.

#include "shell/rpn_app.h"

int main(int argc, char** argv) {
    rpn::shell::CRPNApp app(argc, argv);
    if (!app.InitInstance()) return 1;
    return app.exec();
}
