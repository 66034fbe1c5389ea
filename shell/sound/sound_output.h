#pragma once
// Where the click's samples go: the sound server (PulseAudio, or PipeWire
// through its PulseAudio service) when one answers, else ALSA's default
// device. Used from the click module's player thread only.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "shell/sound/wave_pcm.h"

namespace rpn::sound {

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Queues whole frames; blocks while the output's buffer is full. False
    // when the output failed and should be opened again.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
    // Drops what is queued and not yet heard.
    virtual void Flush() = 0;
    // Which output this is, for the benchmark's figures: "pulse" or "alsa".
    virtual const char* Name() const = 0;
};

// The sound server first, then ALSA; nullptr when neither can play the
// format. Prints nothing: a machine without sound is silent, not faulty.
std::unique_ptr<SoundOutput> OpenSoundOutput(const WavePcm& format);

}  // namespace rpn::sound
