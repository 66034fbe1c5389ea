#include "shell/framework/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace rpn::shell {

void InstallQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // QLocale::system() follows LANGUAGE, LC_ALL, LC_MESSAGES and LANG, as
    // gettext does for our own texts.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace rpn::shell
