/*
 * Settles whether the high-contrast look is on. DesktopAsksForHighContrast searches the desktop's
 * theme names, while HighContrastSetting starts from the default its caller passes and lets a
 * readable stored choice override it.
 */
#include "shell/high_contrast_setting.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStyle>
#include <QVariant>

namespace rpn::shell {
namespace {

const QString kHighContrastKey = QStringLiteral("Window/HighContrast");

bool NamesHighContrast(const QString& name) {
    return name.contains(QLatin1String("HighContrast"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("high-contrast"), Qt::CaseInsensitive);
}

// KDE keeps the chosen colour scheme in kdeglobals.
QString KdeColourScheme() {
    const QString path =
        QStandardPaths::locate(QStandardPaths::GenericConfigLocation, QStringLiteral("kdeglobals"));
    if (path.isEmpty()) return {};
    const QSettings kde(path, QSettings::IniFormat);
    return kde.value(QStringLiteral("General/ColorScheme")).toString();
}

}  // namespace

bool DesktopAsksForHighContrast() {
    if (NamesHighContrast(qEnvironmentVariable("GTK_THEME"))) return true;
    if (NamesHighContrast(QIcon::themeName())) return true;
    if (const QStyle* style = QApplication::style(); style && NamesHighContrast(style->name())) {
        return true;
    }
    // Comes last, so that kdeglobals is looked up only when the three names above say no.
    return NamesHighContrast(KdeColourScheme());
}

HighContrastSetting::HighContrastSetting(QSettings& settings, bool desktopDefault)
    : settings_(settings), on_(desktopDefault) {
    const QVariant value = settings_.value(kHighContrastKey);
    // Qt's INI reader turns a value with a comma into a list; that counts as no choice.
    if (value.typeId() == QMetaType::QStringList) return;
    const QString text = value.toString().trimmed().toLower();
    // Compared as text because Set stores a bool while an INI file gives back a string. Other
    // words, such as "yes", leave the default standing.
    if (text == QLatin1String("true") || text == QLatin1String("1")) on_ = true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) on_ = false;
}

void HighContrastSetting::Set(bool on) {
    on_ = on;
    settings_.setValue(kHighContrastKey, on);
    settings_.sync();
}

}  // namespace rpn::shell
