/*
 * Holds one on/off choice in memory and in the borrowed QSettings: the constructor reads it once,
 * and Set changes both copies and syncs.
 */
#include "shell/decimal_point_setting.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace rpn::shell {
namespace {

const QString kDecimalPointKey = QStringLiteral("Window/DecimalPoint");

}  // namespace

DecimalPointSetting::DecimalPointSetting(QSettings& settings) : settings_(settings) {
    const QVariant value = settings_.value(kDecimalPointKey);
    // A list is no truth value, so on_ keeps its default, false.
    if (value.typeId() == QMetaType::QStringList) return;
    const QString text = value.toString().trimmed().toLower();
    on_ = text == QLatin1String("true") || text == QLatin1String("1");
}

void DecimalPointSetting::Set(bool on) {
    on_ = on;
    settings_.setValue(kDecimalPointKey, on);
    settings_.sync();
}

}  // namespace rpn::shell
