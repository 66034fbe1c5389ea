// The click player behind the window's ClickSound: a thread of its own that
// writes the click's samples to the sound output, so that a key never waits
// for the sound system. The output is opened at the first click and closed
// again after a pause, so that an idle calculator keeps no stream open and the
// sound card may sleep.

#include "shell/sound/click_module.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "shell/sound/sound_output.h"
#include "shell/sound/wave_pcm.h"

namespace {

// Clicks written this close together share one open output.
constexpr auto kIdleBeforeClosing = std::chrono::seconds(2);
// How long the end waits for the player to stop. A sound server that has
// stopped answering holds the player inside its library for minutes; the
// program must not stay alive (and keep its bus name) for that.
constexpr auto kStopWait = std::chrono::milliseconds(300);
// The piece written at a time: a new click waits at most this long to cut the
// one sounding off.
constexpr std::size_t kPieceMicroseconds = 5000;

}  // namespace

struct rpn_click {
    explicit rpn_click(rpn::sound::WavePcm samples) : pcm(std::move(samples)) {
        const std::size_t frames = std::size_t{pcm.rate} * kPieceMicroseconds / 1000000;
        piece = (frames > 0 ? frames : 1) * pcm.FrameBytes();
        player = std::thread([this] { Run(); });
    }

    void Run();
    // Writes the click; false when a new click or the end cut it off.
    bool WriteClick(rpn::sound::SoundOutput& output);

    rpn::sound::WavePcm pcm;
    std::size_t piece = 0;
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> pending{false};
    std::atomic<bool> stopping{false};
    // Set by the player as its last step, under `mutex`.
    bool stopped = false;
    std::condition_variable finished;
    std::thread player;
};

bool rpn_click::WriteClick(rpn::sound::SoundOutput& output) {
    for (std::size_t at = 0; at < pcm.data.size(); at += piece) {
        if (pending.load() || stopping.load()) return false;
        const std::size_t size = std::min(piece, pcm.data.size() - at);
        if (!output.Write(pcm.data.data() + at, size)) return false;
    }
    return true;
}

void rpn_click::Run() {
    std::unique_ptr<rpn::sound::SoundOutput> output;
    std::unique_lock lock(mutex);
    for (;;) {
        const auto due = [this] { return pending.load() || stopping.load(); };
        if (output) {
            if (!wake.wait_for(lock, kIdleBeforeClosing, due)) {
                // Closing may take a moment; a key's Play must not wait for it.
                lock.unlock();
                output.reset();
                lock.lock();
                continue;
            }
        } else {
            wake.wait(lock, due);
        }
        if (stopping.load()) break;
        pending.store(false);
        lock.unlock();
        if (!output) output = rpn::sound::OpenSoundOutput(pcm);
        if (output && !WriteClick(*output)) {
            // Cut off by the next click or the end; an output that failed is
            // opened again at the next click.
            if (pending.load() || stopping.load()) {
                output->Flush();
            } else {
                output.reset();
            }
        }
        lock.lock();
    }
    lock.unlock();
    if (output) output->Flush();
    output.reset();
    lock.lock();
    stopped = true;
    finished.notify_all();
}

extern "C" {

__attribute__((visibility("default"))) rpn_click* rpn_click_open(const unsigned char* wave,
                                                                 std::size_t size) {
    auto pcm = rpn::sound::ReadWavePcm(wave, size);
    if (!pcm) return nullptr;
    return new rpn_click(std::move(*pcm));
}

__attribute__((visibility("default"))) void rpn_click_play(rpn_click* click) {
    if (click == nullptr) return;
    {
        std::lock_guard lock(click->mutex);
        click->pending.store(true);
    }
    click->wake.notify_one();
}

__attribute__((visibility("default"))) void rpn_click_close(rpn_click* click) {
    if (click == nullptr) return;
    {
        std::lock_guard lock(click->mutex);
        click->stopping.store(true);
    }
    click->wake.notify_one();
    std::unique_lock lock(click->mutex);
    if (!click->finished.wait_for(lock, kStopWait, [click] { return click->stopped; })) {
        // The player is stuck in the sound library. It is left to the end of
        // the process, with the click it uses: freeing either under it would
        // crash, and waiting would keep the program alive.
        lock.unlock();
        click->player.detach();
        return;
    }
    lock.unlock();
    click->player.join();
    delete click;
}
}
