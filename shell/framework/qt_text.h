#pragma once
// The calculator's 16-bit texts as Qt strings and back, unit for unit.

#include <QString>

#include "engine/text.h"

namespace rpn::shell {

inline QString ToQString(rpn::TextView text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline rpn::Text ToText(const QString& text) {
    return rpn::Text(reinterpret_cast<const char16_t*>(text.utf16()),
                     static_cast<size_t>(text.size()));
}

}  // namespace rpn::shell
