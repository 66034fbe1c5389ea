#pragma once
// View > Decimal Point: numbers shown and copied with a point, and grouped by
// commas, where the person's number format writes a decimal comma. A
// preference of the window, not calculator state, kept in its own group of
// the settings file beside the profile.

class QSettings;

namespace rpn::shell {

class DecimalPointSetting {
public:
    // Reads the choice from `settings`, which must outlive this object; with
    // no choice kept (or one that is not a truth value), the locale's mark.
    explicit DecimalPointSetting(QSettings& settings);

    bool On() const { return on_; }
    // Keeps the choice and writes it into the settings at once.
    void Set(bool on);

private:
    QSettings& settings_;
    bool on_ = false;
};

}  // namespace rpn::shell
