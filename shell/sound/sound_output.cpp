/*
 * Opens a playback stream for a PCM format through one of two back ends and hands it out behind
 * SoundOutput. OpenSoundOutput tries OpenPulse, which calls libpulse-simple through the pointers
 * LoadPulseSimple looked up, and turns to OpenAlsa when the library, one of its functions or the
 * stream cannot be had. Either way the returned object owns its stream or device and closes it in
 * its destructor. Both back ends are asked for the same short latency.
 */
#include "shell/sound/sound_output.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <pulse/simple.h>

#include <cstdarg>

namespace rpn::sound {
namespace {

// Short buffers: the click must be heard as the key acts, and the next click
// cuts this one off.
constexpr unsigned kLatencyMicroseconds = 20000;

// libpulse-simple is loaded when present, not linked: every desktop with
// PulseAudio or PipeWire has it, and a machine without a sound server spares
// the client library and its codecs. Loaded once and kept for the process.
struct PulseSimple {
    // decltype takes only the types from the header, so the calls are checked against the real
    // signatures without linking the library.
    decltype(&pa_simple_new) new_stream = nullptr;
    decltype(&pa_simple_write) write = nullptr;
    decltype(&pa_simple_flush) flush = nullptr;
    decltype(&pa_simple_free) free = nullptr;
};

const PulseSimple* LoadPulseSimple() {
    // The lambda runs once, at the first call. A failure is kept as well: after a null result
    // later calls return null without trying to load again.
    static const PulseSimple* const api = []() -> const PulseSimple* {
        void* library = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        static PulseSimple loaded;
        loaded.new_stream =
            reinterpret_cast<decltype(&pa_simple_new)>(dlsym(library, "pa_simple_new"));
        loaded.write =
            reinterpret_cast<decltype(&pa_simple_write)>(dlsym(library, "pa_simple_write"));
        loaded.flush =
            reinterpret_cast<decltype(&pa_simple_flush)>(dlsym(library, "pa_simple_flush"));
        loaded.free = reinterpret_cast<decltype(&pa_simple_free)>(dlsym(library, "pa_simple_free"));
        // A library that lacks one of the functions counts as absent, so PulseOutput can call each
        // pointer without testing it.
        if (!loaded.new_stream || !loaded.write || !loaded.flush || !loaded.free) return nullptr;
        return &loaded;
    }();
    return api;
}

class PulseOutput final : public SoundOutput {
public:
    PulseOutput(const PulseSimple& api, pa_simple* stream) : api_(api), stream_(stream) {}
    ~PulseOutput() override { api_.free(stream_); }
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool Write(const std::uint8_t* data, std::size_t size) override {
        int error = 0;
        return api_.write(stream_, data, size, &error) == 0;
    }
    void Flush() override {
        int error = 0;
        api_.flush(stream_, &error);
    }
    const char* Name() const override { return "pulse"; }

private:
    // Refers to the static table in LoadPulseSimple, which outlives each output.
    const PulseSimple& api_;
    pa_simple* stream_;
};

std::unique_ptr<SoundOutput> OpenPulse(const WavePcm& format) {
    const PulseSimple* api = LoadPulseSimple();
    if (api == nullptr) return nullptr;
    pa_sample_spec spec{};
    spec.format = format.bits == 8 ? PA_SAMPLE_U8 : PA_SAMPLE_S16LE;
    spec.rate = format.rate;
    spec.channels = static_cast<std::uint8_t>(format.channels);
    // Whole frames are counted before they become bytes: 44100 frames per second give 882 frames
    // in 20 ms, and 3528 bytes at 4 bytes a frame. The 64-bit product cannot overflow for a 32-bit
    // rate.
    const auto target = static_cast<std::uint32_t>(
        std::uint64_t{format.rate} * kLatencyMicroseconds / 1000000 * format.FrameBytes());
    pa_buffer_attr attr{};
    // The value -1 leaves a field to the server's default; only tlength, the amount kept queued,
    // is set here.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = target;
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    pa_simple* stream = api->new_stream(nullptr, "Zoq's RPN", PA_STREAM_PLAYBACK, nullptr,
                                        "Key click", &spec, nullptr, &attr, &error);
    if (stream == nullptr) return nullptr;
    return std::make_unique<PulseOutput>(*api, stream);
}

// ALSA reports a machine without a sound card on standard error by default.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class AlsaOutput final : public SoundOutput {
public:
    AlsaOutput(snd_pcm_t* pcm, std::size_t frame_bytes) : pcm_(pcm), frame_bytes_(frame_bytes) {}
    ~AlsaOutput() override { snd_pcm_close(pcm_); }
    AlsaOutput(const AlsaOutput&) = delete;
    AlsaOutput& operator=(const AlsaOutput&) = delete;

    bool Write(const std::uint8_t* data, std::size_t size) override {
        // ALSA counts in frames, Write in bytes; bytes beyond the last whole frame would be
        // dropped.
        auto frames = static_cast<snd_pcm_uframes_t>(size / frame_bytes_);
        while (frames > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm_, data, frames);
            // The device ran dry after the last click (an underrun): start it again.
            if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
            // A successful recovery gives 0, so frames and data stay as they are and the loop
            // writes the same piece again. A short write likewise goes on from where it stopped.
            if (written < 0) return false;
            frames -= static_cast<snd_pcm_uframes_t>(written);
            data += static_cast<std::size_t>(written) * frame_bytes_;
        }
        return true;
    }
    void Flush() override {
        snd_pcm_drop(pcm_);
        // snd_pcm_drop leaves the device stopped; without preparing it the next write would fail.
        snd_pcm_prepare(pcm_);
    }
    const char* Name() const override { return "alsa"; }

private:
    snd_pcm_t* pcm_;
    std::size_t frame_bytes_;
};

std::unique_ptr<SoundOutput> OpenAlsa(const WavePcm& format) {
    // Set before snd_pcm_open, since a failing open already reports through this process-wide
    // handler.
    snd_lib_error_set_handler(IgnoreAlsaError);
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
    const snd_pcm_format_t sample = format.bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, sample, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels, format.rate,
                           1, kLatencyMicroseconds) < 0) {
        // No AlsaOutput owns the device yet, so it must be closed by hand.
        snd_pcm_close(pcm);
        return nullptr;
    }
    return std::make_unique<AlsaOutput>(pcm, format.FrameBytes());
}

}  // namespace

std::unique_ptr<SoundOutput> OpenSoundOutput(const WavePcm& format) {
    if (auto pulse = OpenPulse(format)) return pulse;
    return OpenAlsa(format);
}

}  // namespace rpn::sound
