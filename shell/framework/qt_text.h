#pragma once
// The calculator's 16-bit texts as Qt strings and back, unit for unit, and
// the translated texts as Qt strings.

#include <QString>

#include "engine/text.h"
#include "engine/translation.h"

namespace rpn::shell {

inline QString ToQString(rpn::TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The translation of an English source text (engine/translation.h), as a Qt
// string; fill its %1.. with QString::arg.
inline QString QTr(const char* source) { return QString::fromUtf8(rpn::Tr(source)); }
inline QString QTrPlural(const char* singular, const char* plural, qsizetype n) {
    return QString::fromUtf8(rpn::TrPlural(singular, plural, static_cast<unsigned long>(n)));
}
inline QString QTrContext(const char* context, const char* source) {
    return QString::fromUtf8(rpn::TrContext(context, source));
}

inline rpn::Text ToText(const QString& text) {
    return rpn::Text(reinterpret_cast<const char16_t*>(text.utf16()),
                     static_cast<size_t>(text.size()));
}

}  // namespace rpn::shell
