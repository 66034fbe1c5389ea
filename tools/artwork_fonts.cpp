/*
 * Loads the regular and the bold file in turn, and tests each against the characters of the key
 * legends. The first failure ends the loop with ok still false and the reason in error; ok is set
 * once both files have passed.
 */
#include "tools/artwork_fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QRawFont>
#include <QStringList>

#include "tools/key_legends.h"

namespace rpn::tools {

namespace {

QString MissingCharacters(const QRawFont& font) {
    QString missing;
    for (const KeyLegend& legend : KeyLegends()) {
        const QString text =
            QString::fromUtf16(legend.primary) + QString::fromUtf16(legend.shifted);
        // Whole code points, so that a character stored as a surrogate pair is looked up as one.
        for (const char32_t c : text.toUcs4()) {
            if (!font.supportsCharacter(c)) missing += QString::fromUcs4(&c, 1);
        }
    }
    return missing;
}

}  // namespace

FontLoadResult LoadArtworkFonts(const QString& fontDir) {
    FontLoadResult result;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const QString path = QDir(fontDir).filePath(QString::fromLatin1(file));
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0) {
            result.error = QStringLiteral("cannot load the font file %1").arg(path);
            return result;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            result.error = QStringLiteral("%1 names no font family").arg(path);
            return result;
        }
        // The bold file comes last, so its family name is the one returned.
        result.family = families.first();

        // Reads the file directly, without font fallback; the size has no bearing on which
        // characters it supports.
        const QRawFont raw(path, 12.0);
        const QString missing = raw.isValid() ? MissingCharacters(raw) : QStringLiteral("(all)");
        if (!missing.isEmpty()) {
            result.error = QStringLiteral("%1 lacks the characters %2").arg(path, missing);
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace rpn::tools
