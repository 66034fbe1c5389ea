/*
 * Steps a percentage along the sorted kZoomLevels table and keeps the chosen one in the settings
 * file. Both the constructor and Set test a number with IsLevel before storing it, so percent_
 * stays one of the levels.
 */
#include "shell/zoom_setting.h"

#include <algorithm>

#include <QSettings>
#include <QString>
#include <QVariant>

namespace rpn::shell {
namespace {

const QString kZoomKey = QStringLiteral("Window/Zoom");

bool IsLevel(int percent) {
    return std::find(kZoomLevels.begin(), kZoomLevels.end(), percent) != kZoomLevels.end();
}

}  // namespace

int ZoomedIn(int percent) {
    // The first level above percent: 150 gives 200, and 300 finds none and stays.
    const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), percent);
    return next == kZoomLevels.end() ? percent : *next;
}

int ZoomedOut(int percent) {
    // The first level not below percent; its predecessor is smaller: 200 gives 150.
    const auto next = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), percent);
    return next == kZoomLevels.begin() ? percent : *(next - 1);
}

ZoomSetting::ZoomSetting(QSettings& settings) : settings_(settings) {
    // A value Qt reads as a list, or anything but a whole number, is no level.
    const QVariant value = settings_.value(kZoomKey);
    bool ok = false;
    const int percent =
        value.typeId() == QMetaType::QStringList ? 0 : value.toString().trimmed().toInt(&ok);
    if (ok && IsLevel(percent)) percent_ = percent;
}

void ZoomSetting::Set(int percent) {
    if (!IsLevel(percent)) return;
    percent_ = percent;
    settings_.setValue(kZoomKey, percent);
    settings_.sync();
}

}  // namespace rpn::shell
