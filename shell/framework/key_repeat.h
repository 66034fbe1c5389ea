#pragma once
// Held keys on X11: the server repeats a held key as release and press pairs,
// which Qt cannot always tell from real ones. Asked for detectable repeat, the
// server sends repeated presses only and a single release when the key comes
// up, so a key's release is always the real one.

namespace rpn::shell {

// Asks the X server for detectable key repeat on the application's
// connection; does nothing on other platforms or when the server refuses.
// Call after the QGuiApplication exists.
void UseDetectableKeyRepeat();

}  // namespace rpn::shell
