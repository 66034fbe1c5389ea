#include "shell/click_sound.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <QString>

namespace rpn::shell {
namespace {

using OpenFunction = decltype(&rpn_click_open);
using PlayFunction = decltype(&rpn_click_play);
using CloseFunction = decltype(&rpn_click_close);

// The installed program loads only the module installed with it, so that no
// file put beside the program in the binaries' folder is ever loaded; a
// program run from anywhere else (the build tree) loads the one beside it.
QString ModulePath() {
    const QString here = QCoreApplication::applicationDirPath();
    if (here == QStringLiteral(RPN_INSTALLED_BINDIR)) {
        return QStringLiteral(RPN_INSTALLED_CLICK_MODULE);
    }
    return here + QStringLiteral("/librpn-click.so");
}

}  // namespace

ClickSound::~ClickSound() {
    // The click belongs to the module's code; the module stays loaded until
    // the process ends, as Qt's plugins do.
    if (click_ && close_) close_(click_);
    delete library_;
}

bool ClickSound::Load() {
    tried_ = true;
    QFile wave(QStringLiteral(":/sounds/CLICK"));
    if (!wave.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = wave.readAll();
    auto* library = new QLibrary(ModulePath());
    const auto open = reinterpret_cast<OpenFunction>(library->resolve("rpn_click_open"));
    const auto play = reinterpret_cast<PlayFunction>(library->resolve("rpn_click_play"));
    const auto close = reinterpret_cast<CloseFunction>(library->resolve("rpn_click_close"));
    if (!open || !play || !close) {
        delete library;
        return false;
    }
    library_ = library;
    click_ = open(reinterpret_cast<const unsigned char*>(bytes.constData()),
                  static_cast<std::size_t>(bytes.size()));
    play_ = play;
    close_ = close;
    return click_ != nullptr;
}

void ClickSound::Play() {
    if (!tried_) Load();
    if (click_ && play_) play_(click_);
}

}  // namespace rpn::shell
