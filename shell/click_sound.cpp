#include "shell/click_sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace rpn::shell {
namespace {

using CreateFunction = QObject* (*)();
using PlayFunction = void (*)(QObject*);

// Beside the program in the build tree; in the library folder when installed.
QStringList ModuleCandidates() {
    const QString here = QCoreApplication::applicationDirPath();
    return {here + QStringLiteral("/librpn-click.so"),
            QDir::cleanPath(here + QStringLiteral("/" RPN_CLICK_MODULE_FROM_BINDIR))};
}

}  // namespace

ClickSound::~ClickSound() {
    // The effect belongs to the module's code; the module stays loaded until
    // the process ends, as Qt's plugins do.
    delete effect_;
    delete library_;
}

bool ClickSound::Load() {
    tried_ = true;
    for (const QString& path : ModuleCandidates()) {
        auto* library = new QLibrary(path);
        const auto create = reinterpret_cast<CreateFunction>(library->resolve("rpn_click_create"));
        const auto play = reinterpret_cast<PlayFunction>(library->resolve("rpn_click_play"));
        if (create && play) {
            library_ = library;
            effect_ = create();
            play_ = play;
            return effect_ != nullptr;
        }
        delete library;
    }
    return false;
}

void ClickSound::Play() {
    if (!tried_) Load();
    if (effect_ && play_) play_(effect_);
}

}  // namespace rpn::shell
