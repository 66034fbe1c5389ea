#pragma once
// The key click. The sound system is brought up only when the first click is
// due, so a start-up and a session without clicks never load it.

#include "shell/sound/click_module.h"

class QLibrary;

namespace rpn::shell {

class ClickPlayer {
public:
    virtual ~ClickPlayer() = default;
    // Starts the click and returns at once; a machine without sound stays silent.
    virtual void Play() = 0;
};

// Plays the WAVE resource "CLICK" through the click module (rpn-click),
// loaded at the first Play, which sends it to the sound server or to ALSA.
class ClickSound final : public ClickPlayer {
public:
    ClickSound() = default;
    ~ClickSound() override;
    ClickSound(const ClickSound&) = delete;
    ClickSound& operator=(const ClickSound&) = delete;

    void Play() override;

private:
    bool Load();

    bool tried_ = false;
    QLibrary* library_ = nullptr;
    rpn_click* click_ = nullptr;
    void (*play_)(rpn_click*) = nullptr;
    void (*close_)(rpn_click*) = nullptr;
};

}  // namespace rpn::shell
