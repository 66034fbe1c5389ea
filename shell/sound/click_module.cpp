// The click player behind ClickSound: Qt Multimedia with its audio back end is
// loaded into the process only when the first click is due.

#include <QLoggingCategory>
#include <QObject>
#include <QSoundEffect>
#include <QUrl>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt Multimedia reports a machine without a sound server or audio device on
// every start of the sound system, partly without a category of its own. A
// silent click is the documented outcome there, not a fault to report.
bool IsSoundSystemNotice(const QMessageLogContext& context, const QString& message) {
    if (qstrcmp(context.category, "default") != 0) return false;
    return message.startsWith(QLatin1String("PulseAudioService:")) ||
           message == QLatin1String("No audio device detected");
}

void FilterSoundSystemNotices(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
    if (type != QtFatalMsg && IsSoundSystemNotice(context, message)) return;
    if (previousHandler) previousHandler(type, context, message);
}

void SilenceSoundSystem() {
    static bool silenced = false;
    if (silenced) return;
    silenced = true;
    // QT_LOGGING_RULES in the environment still overrides these rules.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.multimedia*=false"));
    previousHandler = qInstallMessageHandler(FilterSoundSystemNotices);
}

}  // namespace

extern "C" {

// An effect playing the program's WAVE resource "CLICK"; owned by the caller.
Q_DECL_EXPORT QObject* rpn_click_create() {
    SilenceSoundSystem();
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
