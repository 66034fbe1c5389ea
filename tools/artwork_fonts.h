#pragma once
// The typeface of all artwork: DejaVu Sans, loaded from its files so the
// pictures do not depend on what the machine's font configuration prefers.

#include <QString>

namespace rpn::tools {

struct FontLoadResult {
    bool ok = false;
    QString family;  // the family to give QFont when ok
    QString error;   // what went wrong when not ok
};

// Registers DejaVuSans.ttf and DejaVuSans-Bold.ttf from fontDir with the
// application's font database and checks that both carry every character of
// the key legends (otherwise Qt would silently fall back to another font).
// Needs a QGuiApplication.
[[nodiscard]] FontLoadResult LoadArtworkFonts(const QString& fontDir);

// Where Debian's fonts-dejavu-core puts the files.
inline constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";

}  // namespace rpn::tools
