#pragma once
// The High Contrast look of the window: a preference of the window, not
// calculator state, kept in its own group of the settings file beside the
// profile. Until the user first chooses, it follows the desktop's theme.

class QSettings;

namespace rpn::shell {

// Whether the desktop's theme asks for high contrast: a GTK theme, icon
// theme, Qt style or KDE colour scheme named for it (HighContrast,
// HighContrastInverse and the like).
bool DesktopAsksForHighContrast();

class HighContrastSetting {
public:
    // Reads the choice from `settings`, which must outlive this object; with
    // no choice kept (or one that is not a truth value), `desktopDefault`.
    HighContrastSetting(QSettings& settings, bool desktopDefault);

    bool On() const { return on_; }
    // Keeps the choice and writes it into the settings at once.
    void Set(bool on);

private:
    QSettings& settings_;
    bool on_ = false;
};

}  // namespace rpn::shell
