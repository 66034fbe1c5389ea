#pragma once
// The window's zoom: how many times larger than the desktop's own scale the
// faceplate is shown. It is a preference of the window, not calculator state,
// so it lives in its own group of the settings file beside the profile.

#include <array>

class QSettings;

namespace rpn::shell {

// Zoom levels in percent, smallest first; 100 shows the faceplate at the
// desktop's scale.
inline constexpr std::array<int, 4> kZoomLevels{100, 150, 200, 300};

// The next level up or down from `percent`, or `percent` at either end.
int ZoomedIn(int percent);
int ZoomedOut(int percent);

class ZoomSetting {
public:
    // Reads the level from `settings`, which must outlive this object. A
    // value that is not one of the levels (a hand-edited or damaged file)
    // reads as 100.
    explicit ZoomSetting(QSettings& settings);

    int Percent() const { return percent_; }
    // Keeps `percent` and writes it to the file at once; values that are not
    // levels are ignored.
    void Set(int percent);

private:
    QSettings& settings_;
    int percent_ = 100;
};

}  // namespace rpn::shell
