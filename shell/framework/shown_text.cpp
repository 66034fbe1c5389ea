#include "shell/framework/shown_text.h"

#include <algorithm>

#include <QList>

namespace rpn::shell {
namespace {

constexpr qsizetype kShownNameCharacters = 120;

bool Hidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // C0, DEL and C1 controls
           c == 0x061C ||                           // Arabic letter mark
           c == 0x200E || c == 0x200F ||            // left-to-right and right-to-left marks
           c == 0x2028 || c == 0x2029 ||            // line and paragraph separators
           (c >= 0x202A && c <= 0x202E) ||          // embeddings and overrides
           (c >= 0x2066 && c <= 0x2069);            // isolates
}

}  // namespace

QString WithVisibleControls(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const uint point : text.toUcs4()) {
        const auto c = static_cast<char32_t>(point);
        if (Hidden(c)) {
            const QString code = QString::number(point, 16).toUpper();
            shown += QStringLiteral("[U+%1]").arg(code.rightJustified(4, QLatin1Char('0')));
        } else {
            shown += QString::fromUcs4(&c, 1);
        }
    }
    return shown;
}

QString ShownFileName(const QString& path) {
    // Cut before the marks are made, and never inside a surrogate pair.
    qsizetype end = std::min(path.size(), kShownNameCharacters);
    if (end < path.size() && path.at(end - 1).isHighSurrogate()) --end;
    QString shown = WithVisibleControls(path.left(end));
    if (end < path.size()) shown += QStringLiteral("...");
    return shown;
}

}  // namespace rpn::shell
