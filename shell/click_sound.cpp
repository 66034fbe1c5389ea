#include "shell/click_sound.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

namespace rpn::shell {
namespace {

using CreateFunction = QObject* (*)();
using PlayFunction = void (*)(QObject*);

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
    // The effect belongs to the module's code; the module stays loaded until
    // the process ends, as Qt's plugins do.
    delete effect_;
    delete library_;
}

bool ClickSound::Load() {
    tried_ = true;
    auto* library = new QLibrary(ModulePath());
    const auto create = reinterpret_cast<CreateFunction>(library->resolve("rpn_click_create"));
    const auto play = reinterpret_cast<PlayFunction>(library->resolve("rpn_click_play"));
    if (!create || !play) {
        delete library;
        return false;
    }
    library_ = library;
    effect_ = create();
    play_ = play;
    return effect_ != nullptr;
}

void ClickSound::Play() {
    if (!tried_) Load();
    if (effect_ && play_) play_(effect_);
}

}  // namespace rpn::shell
