// Time from a click's start (what a key's release calls) to its first samples
// arriving at the sound server's sink, read back from the sink's monitor. Run
// it against a sound server whose default sink plays nowhere, as
// shell/bench/click_latency.sh sets up. Three cases: the first click of the
// run (the module is loaded and the output opened), a click after a pause
// (the output is opened again) and clicks in quick succession.
// Usage: rpn_click_latency_benchmark [ROUNDS]   Prints figures; not a test.

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "shell/click_sound.h"

namespace {

using Clock = std::chrono::steady_clock;

// The monitor read back in pieces of one millisecond, which bounds the
// figures' resolution.
constexpr std::uint32_t kRate = 48000;
constexpr std::size_t kPieceFrames = kRate / 1000;
// Well above the rounding noise of resampling, well below the click's peak.
constexpr int kHeard = 1000;

class Monitor {
public:
    Monitor() {
        pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
        pa_buffer_attr attr{};
        attr.maxlength = static_cast<std::uint32_t>(-1);
        attr.fragsize = static_cast<std::uint32_t>(kPieceFrames * 2);
        int error = 0;
        stream_ = pa_simple_new(nullptr, "click latency benchmark", PA_STREAM_RECORD,
                                "@DEFAULT_MONITOR@", "monitor", &spec, nullptr, &attr, &error);
        if (stream_ == nullptr) {
            std::fprintf(stderr, "no sound server to measure against: %s\n", pa_strerror(error));
            std::exit(1);
        }
    }
    ~Monitor() { pa_simple_free(stream_); }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Reads for the given time; true when any piece held the click.
    bool Listen(std::chrono::milliseconds span) {
        bool heard = false;
        const auto end = Clock::now() + span;
        while (Clock::now() < end) heard = ReadPiece() || heard;
        return heard;
    }

    // The time from `start` to the end of the first piece that holds sound.
    double MillisecondsToSound(Clock::time_point start) {
        for (int piece = 0; piece < 2000; ++piece) {
            if (ReadPiece()) {
                return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        return -1;
    }

private:
    bool ReadPiece() {
        std::int16_t samples[kPieceFrames];
        int error = 0;
        if (pa_simple_read(stream_, samples, sizeof samples, &error) < 0) {
            std::fprintf(stderr, "reading the monitor failed: %s\n", pa_strerror(error));
            std::exit(1);
        }
        return std::any_of(std::begin(samples), std::end(samples),
                           [](std::int16_t s) { return s > kHeard || s < -kHeard; });
    }

    pa_simple* stream_ = nullptr;
};

void Report(const char* name, std::vector<double> figures) {
    std::sort(figures.begin(), figures.end());
    if (figures.empty() || figures.front() < 0) {
        std::printf("%-34s no sound reached the sink\n", name);
        return;
    }
    const auto at = [&](double share) {
        return figures[std::min(
            figures.size() - 1,
            static_cast<std::size_t>(share * static_cast<double>(figures.size())))];
    };
    std::printf("%-34s median %6.1f ms   90%% %6.1f ms   max %6.1f ms   (%zu clicks)\n", name,
                at(0.5), at(0.9), figures.back(), figures.size());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    Monitor monitor;
    rpn::shell::ClickSound click;
    monitor.Listen(std::chrono::milliseconds(200));

    std::vector<double> first, after_pause, quick;
    auto start = Clock::now();
    click.Play();
    first.push_back(monitor.MillisecondsToSound(start));
    monitor.Listen(std::chrono::milliseconds(300));
    for (int round = 0; round < rounds; ++round) {
        start = Clock::now();
        click.Play();
        quick.push_back(monitor.MillisecondsToSound(start));
        monitor.Listen(std::chrono::milliseconds(150));
    }
    for (int round = 0; round < std::max(1, rounds / 10); ++round) {
        monitor.Listen(std::chrono::milliseconds(2500));
        start = Clock::now();
        click.Play();
        after_pause.push_back(monitor.MillisecondsToSound(start));
    }
    std::printf("Key click to its first samples at the sink (read back in 1 ms pieces):\n");
    Report("first click (module loaded)", first);
    Report("after a pause (output opened)", after_pause);
    Report("in quick succession", quick);
    return 0;
}
