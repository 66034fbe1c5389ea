#include "shell/framework/key_repeat.h"

#include <cstdlib>

#include <QGuiApplication>

#ifdef RPN_HAVE_XCB_XKB
#include <xcb/xcb.h>
// The XKB header names a member `explicit`, a C++ keyword.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit
#endif

namespace rpn::shell {

void UseDetectableKeyRepeat() {
#ifdef RPN_HAVE_XCB_XKB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // Qt has already brought up XKB on this connection; only the one flag
    // changes, the flags Qt set stay as they are.
    constexpr uint32_t kFlag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb_xkb_per_client_flags_cookie_t cookie =
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, kFlag, kFlag, 0, 0, 0);
    // A refusal leaves the repeat as it was: Qt's own detection still applies.
    std::free(xcb_xkb_per_client_flags_reply(connection, cookie, nullptr));
#endif
}

}  // namespace rpn::shell
