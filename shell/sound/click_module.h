#pragma once
// The C interface of the click module (librpn-click.so), which the window
// loads when the first click is due. The module knows no Qt: it plays PCM
// samples straight to the sound server, or to ALSA where there is none.

#include <cstddef>

extern "C" {

struct rpn_click;

// Takes a copy of a RIFF WAVE file's bytes (PCM, 8 or 16 bits, one or two
// channels) and starts the module's player thread. Returns nullptr when the
// bytes are no such file. The caller owns the result and ends it with
// rpn_click_close.
rpn_click* rpn_click_open(const unsigned char* wave, std::size_t size);

// Starts the click and returns at once; a click still sounding is cut off and
// starts again. Without a sound server or audio device nothing is heard.
void rpn_click_play(rpn_click* click);

// Stops the sound and the player thread and frees the click. Returns within
// a fraction of a second whatever the sound server does: a player stuck in a
// server that stopped answering is left running, and the click with it, until
// the process ends.
void rpn_click_close(rpn_click* click);
}
