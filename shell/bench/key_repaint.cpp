// Time from a key's release to the end of the repaint it causes: the stylus
// is lifted on a key, the key acts, and the whole picture (faceplate, display)
// is drawn and handed to the window system. Measured at 1x, 2x and 3x, each
// in a run of its own since the desktop's scale is fixed per process, and
// again with a full trail of 1,000 lines shown in its panel beside the
// faceplate (the panel's repaint counted too).
// Usage: rpn_key_repaint_benchmark [ROUNDS]   Prints figures; not a test.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "shell/click_sound.h"
#include "shell/framework/recent_file_list.h"
#include "shell/framework/settings_profile.h"
#include "shell/main_frame.h"
#include "shell/rpn_doc.h"
#include "shell/rpn_doc_template.h"
#include "shell/rpn_view.h"
#include "shell/trail_panel.h"

namespace {

class SilentClick final : public rpn::shell::ClickPlayer {
public:
    void Play() override {}
};

class NoApp final : public rpn::shell::CCmdTarget {};

void Send(QWidget& view, QEvent::Type type, QPoint point) {
    QMouseEvent event(type, point, view.mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &event);
}

int Measure(int argc, char** argv, const char* scale, int rounds, bool withTrail) {
    qputenv("QT_SCALE_FACTOR", scale);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    rpn::shell::SettingsProfile profile(dir.filePath(QStringLiteral("RPN.conf")));
    rpn::shell::RecentFileList recent(profile.Settings());
    SilentClick click;
    NoApp appTarget;
    rpn::shell::ShellServices services;
    services.profile = &profile;
    services.click = &click;
    services.recentFiles = &recent;
    services.app = &appTarget;
    rpn::shell::CRPNDocTemplate docTemplate(services);
    if (!docTemplate.OpenDocumentFile(std::nullopt)) return 1;
    docTemplate.Frame()->show();
    for (int i = 0; i < 50; ++i) QApplication::processEvents();
    rpn::shell::CRPNView& view = *docTemplate.View();
    rpn::shell::TrailPanel* trail = nullptr;
    if (withTrail) {
        for (size_t i = 0; i < rpn::Trail::kLineLimit; ++i) docTemplate.Document()->PressKey(20);
        docTemplate.Frame()->OnTrail();
        trail = docTemplate.Frame()->Trail();
        for (int i = 0; i < 50; ++i) QApplication::processEvents();
    }
    view.repaint();

    // 1 2 3 ENTER 4 5 + 6 x, over and over: digits, a stack move, arithmetic.
    const int keys[] = {21, 22, 23, 20, 15, 16, 30, 17, 18};
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const rpn::KeyRectangle r = rpn::KeyRect(keys[static_cast<size_t>(i) % std::size(keys)]);
        const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Send(view, QEvent::MouseButtonPress, centre);
        view.repaint();  // the lit key, not measured
        const auto start = std::chrono::steady_clock::now();
        Send(view, QEvent::MouseButtonRelease, centre);
        view.repaint();
        if (trail) trail->viewport()->repaint();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) {
        return samples[static_cast<size_t>(q * static_cast<double>(samples.size() - 1))];
    };
    std::printf("%-6s %-6s %-10s %8dx%-5d %10.3f %10.3f %10.3f\n", scale,
                withTrail ? "shown" : "none", qPrintable(QGuiApplication::platformName()),
                view.Picture().width(), view.Picture().height(), at(0.5), at(0.9), samples.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
    if (argc > 3) return Measure(1, argv, argv[2], rounds, std::string(argv[3]) == "trail");
    std::printf("%-6s %-6s %-10s %14s %10s %10s %10s\n", "scale", "trail", "platform", "picture",
                "median ms", "p90 ms", "max ms");
    std::fflush(stdout);
    const std::string rounds_text = std::to_string(rounds);
    for (const char* scale : {"1", "2", "3"}) {
        for (const char* trail : {"none", "trail"}) {
            // A run of its own per scale.
            const pid_t child = fork();
            if (child == 0) {
                char* args[] = {argv[0], const_cast<char*>(rounds_text.c_str()),
                                const_cast<char*>(scale), const_cast<char*>(trail), nullptr};
                execv("/proc/self/exe", args);
                _exit(127);
            }
            int status = 0;
            waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
        }
    }
    return 0;
}
