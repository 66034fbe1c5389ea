// The click player behind ClickSound: Qt Multimedia with its audio back end is
// loaded into the process only when the first click is due.

#include <QObject>
#include <QSoundEffect>
#include <QUrl>

extern "C" {

// An effect playing the program's WAVE resource "CLICK"; owned by the caller.
Q_DECL_EXPORT QObject* rpn_click_create() {
    auto* effect = new QSoundEffect;
    effect->setSource(QUrl(QStringLiteral("qrc:/sounds/CLICK")));
    return effect;
}

// Starts the click; asynchronous. Without an audio device nothing is heard.
Q_DECL_EXPORT void rpn_click_play(QObject* object) {
    if (auto* effect = qobject_cast<QSoundEffect*>(object)) {
        effect->stop();
        effect->play();
    }
}
}
