// Writes the key click as a WAVE file:  make-click OUTPUT.wav

#include <cstdio>

#include "tools/click_sound.h"
#include "tools/wave_file.h"

// Each step feeds the next: samples, then bytes, then the file. Exits with 2 on wrong usage and 1
// when the file cannot be written, with the reason on stderr.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-click OUTPUT.wav\n");
        return 2;
    }
    const auto samples = rpn::tools::SynthesizeClick();
    const auto bytes = rpn::tools::EncodeWave(samples, rpn::tools::kClickSampleRate);
    const rpn::tools::WriteResult result = rpn::tools::WriteFileAtomically(argv[1], bytes);
    if (!result.ok) {
        std::fprintf(stderr, "make-click: %s\n", result.error.c_str());
        return 1;
    }
    return 0;
}
