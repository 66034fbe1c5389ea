#pragma once
// Qt's own texts (the buttons of its dialogs, the file dialog's words) in the
// user's language, from Qt's catalogues where they are installed. Our own
// texts come from gettext (engine/translation.h).

class QCoreApplication;

namespace rpn::shell {

// Installs Qt's catalogue for the first of the user's languages that has one;
// nothing where none is installed. Call once the application object exists.
void InstallQtTranslations(QCoreApplication& app);

}  // namespace rpn::shell
