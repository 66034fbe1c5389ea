#include "shell/framework/ini_settings_format.h"

#include <map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringConverter>
#include <QStringList>
#include <QVariant>

namespace rpn::shell {
namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

int OctalValue(char c) { return c >= '0' && c <= '7' ? c - '0' : -1; }

// ----------------------------------------------------------------- reading

bool IsLineSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsLineSpecial(char c) {
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

bool IsTrimmedSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

QByteArrayView Trimmed(QByteArrayView text) {
    while (!text.isEmpty() && IsTrimmedSpace(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && IsTrimmedSpace(text.back())) text.chop(1);
    return text;
}

// One logical line of the file: quotes and a backslash carry it over a line
// break, and a ';' outside quotes ends it.
struct IniLine {
    QByteArrayView text;
    qsizetype equals = -1;  // the first '=' outside quotes, in `text`
};

// The line that starts at or after `pos`, skipping blank lines and comments;
// false at the end of the data. Each byte is looked at once.
bool NextLine(QByteArrayView data, qsizetype& pos, IniLine& line) {
    // Raw bytes: this loop runs over every byte of the file, in debug builds too.
    const char* d = data.data();
    const qsizetype size = data.size();
    bool inQuotes = false;
    qsizetype equals = -1;
    qsizetype start = pos;
    while (start < size && IsLineSpace(d[start])) ++start;

    qsizetype i = start;
    while (i < size) {
        while (i < size && !IsLineSpecial(d[i])) ++i;
        if (i == size) break;
        const char ch = d[i++];
        if (ch == '=') {
            if (!inQuotes && equals == -1) equals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char escaped = d[i++];
                if (i < size) {
                    const char next = d[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) {  // a ';' that starts the line: a comment
            while (i < size && d[i] != '\n' && d[i] != '\r') ++i;
            while (i < size && IsLineSpace(d[i])) ++i;
            start = i;
        } else if (!inQuotes) {  // a ';' after text ends the line
            --i;
            break;
        }
    }
    pos = i;
    line.text = data.sliced(start, i - start);
    line.equals = equals == -1 ? -1 : equals - start;
    return !line.text.isEmpty();
}

// Appends the key or group name that `escaped` spells; false when it holds a
// '%' escape that is not all hexadecimal digits, which Qt reads loosely, or a
// byte beyond ASCII, which Qt never writes in a key and its versions decode
// differently.
bool UnescapeKey(QByteArrayView escaped, QString& result) {
    for (const char c : escaped)
        if (static_cast<unsigned char>(c) > 0x7F) return false;
    const QString key = QString::fromLatin1(escaped);
    const qsizetype size = key.size();
    result.reserve(result.size() + size);
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = key[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == size - 1) {
            result += ch;
            ++i;
            continue;
        }
        const qsizetype first = key[i + 1] == u'U' ? i + 2 : i + 1;
        const qsizetype digits = key[i + 1] == u'U' ? 4 : 2;
        if (first + digits > size) {
            result += u'%';
            ++i;
            continue;
        }
        char16_t value = 0;
        for (qsizetype d = first; d < first + digits; ++d) {
            const int digit = HexValue(key[d].unicode());
            if (digit < 0) return false;
            value = static_cast<char16_t>(value * 16 + digit);
        }
        result += QChar(value);
        i = first + digits;
    }
    return true;
}

char EscapedCharacter(char code) {
    switch (code) {
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'v': return '\v';
        case '"': return '"';
        case '?': return '?';
        case '\'': return '\'';
        case '\\': return '\\';
        default: return 0;
    }
}

void ChopTrailingSpaces(QString& text, qsizetype limit) {
    qsizetype n = text.size();
    while (n > limit && (text[n - 1] == u' ' || text[n - 1] == u'\t')) --n;
    text.truncate(n);
}

// Unescapes a value as Qt does: quotes, C escapes, and unquoted commas that
// make it a list. Returns true, with the items in `list`, for a list; the text
// is in `text` otherwise. Runs of plain bytes are decoded as a whole; they
// split only at ASCII, so valid UTF-8 decodes as in Qt, and `badBytes` tells
// of invalid UTF-8, which Qt's versions decode differently.
bool UnescapeValue(QByteArrayView value, QString& text, QStringList& list, bool& badBytes) {
    enum class Step { SkipSpaces, Normal, Hex, Octal, End };
    const char* v = value.data();
    const qsizetype size = value.size();
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    char16_t code = 0;
    qsizetype i = 0;
    qsizetype chopLimit = 0;
    QStringDecoder fromUtf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text.reserve(size);

    Step step = Step::SkipSpaces;
    while (step != Step::End) {
        switch (step) {
            case Step::SkipSpaces:
                while (i < size && (v[i] == ' ' || v[i] == '\t')) ++i;
                step = Step::Normal;
                chopLimit = text.size();
                break;
            case Step::Normal: {
                if (i >= size) {
                    if (!quoted) ChopTrailingSpaces(text, chopLimit);
                    step = Step::End;
                    break;
                }
                const char ch = v[i];
                if (ch == '\\') {
                    if (++i >= size) {
                        step = Step::End;
                        break;
                    }
                    const char escaped = v[i++];
                    if (const char c = EscapedCharacter(escaped)) {
                        text += QLatin1Char(c);
                    } else if (escaped == 'x') {
                        code = 0;
                        if (i >= size) {
                            step = Step::End;
                            break;
                        }
                        if (HexValue(static_cast<unsigned char>(v[i])) >= 0) {
                            step = Step::Hex;
                            break;
                        }
                    } else if (OctalValue(escaped) >= 0) {
                        code = static_cast<char16_t>(OctalValue(escaped));
                        step = Step::Octal;
                        break;
                    } else if (escaped == '\n' || escaped == '\r') {
                        if (i < size) {
                            const char next = v[i];
                            if ((next == '\n' || next == '\r') && next != escaped) ++i;
                        }
                    }  // any other escaped character is dropped
                    chopLimit = text.size();
                    break;
                }
                if (ch == '"') {
                    ++i;
                    quoted = true;
                    inQuotes = !inQuotes;
                    if (!inQuotes) step = Step::SkipSpaces;
                    break;
                }
                if (ch == ',' && !inQuotes) {
                    if (!quoted) ChopTrailingSpaces(text, chopLimit);
                    if (!isList) {
                        isList = true;
                        list.clear();
                    }
                    list.append(text);
                    text.clear();
                    quoted = false;
                    ++i;
                    step = Step::SkipSpaces;
                    break;
                }
                qsizetype end = i + 1;
                while (end < size && v[end] != '\\' && v[end] != '"' && v[end] != ',') ++end;
                text += fromUtf8(value.sliced(i, end - i));
                i = end;
                break;
            }
            case Step::Hex:
            case Step::Octal: {
                const int digit = i >= size           ? -1
                                  : step == Step::Hex ? HexValue(static_cast<unsigned char>(v[i]))
                                                      : OctalValue(v[i]);
                if (digit >= 0) {
                    code = static_cast<char16_t>(code * (step == Step::Hex ? 16 : 8) + digit);
                    ++i;
                    break;
                }
                text += QChar(code);
                step = i >= size ? Step::End : Step::Normal;
                chopLimit = text.size();
                break;
            }
            case Step::End: break;
        }
    }
    if (isList) list.append(text);
    badBytes = fromUtf8.hasError();
    return isList;
}

bool StartsWithTypedForm(const QString& text) {
    for (const char* form :
         {"@ByteArray(", "@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
        if (text.startsWith(QLatin1StringView(form))) return true;
    return false;
}

// The value a stored text stands for; false for the typed forms, which only
// Qt's own reader turns into what they were.
bool TextValue(const QString& text, QVariant& value) {
    if (text.startsWith(u'@')) {
        if (text.endsWith(u')')) {
            if (text.startsWith(QLatin1StringView("@String("))) {
                value = text.sliced(8).chopped(1);
                return true;
            }
            if (text == QLatin1StringView("@Invalid()")) {
                value = QVariant();
                return true;
            }
            if (StartsWithTypedForm(text)) return false;
        }
        if (text.startsWith(QLatin1StringView("@@"))) {
            value = text.sliced(1);
            return true;
        }
    }
    value = text;
    return true;
}

// A list reads as text items, unless one of them starts with a single '@',
// which makes Qt read every item as a value of its own, as for a single text.
bool ListValue(const QStringList& list, QVariant& value) {
    QStringList texts = list;
    for (QString& item : texts) {
        if (!item.startsWith(u'@')) continue;
        if (item.size() < 2 || item[1] != u'@') {
            QVariantList values;
            for (const QString& text : list) {
                if (!TextValue(text, values.emplace_back())) return false;
            }
            value = values;
            return true;
        }
        item.remove(0, 1);
    }
    value = texts;
    return true;
}

// ----------------------------------------------------------------- writing

// The text Qt stores for a value; false for the types it serialises.
bool StoredText(const QVariant& value, QString& text) {
    switch (value.typeId()) {
        case QMetaType::UnknownType: text = QStringLiteral("@Invalid()"); return true;
        case QMetaType::QString:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Bool:
        case QMetaType::Float:
        case QMetaType::Double:
            text = value.toString();
            if (text.contains(QChar::Null)) {
                text = QStringLiteral("@String(") + text + u')';
            } else if (text.startsWith(u'@')) {
                text.prepend(u'@');
            }
            return true;
        default: return false;
    }
}

void AppendHexEscape(char16_t ch, QByteArray& result) {
    result += "\\x";
    result += QByteArray::number(ch, 16);
}

// Escapes a stored text as Qt does, quoting it when it holds a separator or
// starts or ends with a space. Qt feeds its UTF-8 encoder one unit at a time;
// one encoder fed whole runs gives the same bytes, unpaired surrogates included.
void AppendEscapedText(const QString& text, QByteArray& result) {
    const qsizetype start = result.size();
    const auto* units = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    bool needsQuotes = false;
    bool escapeHexDigit = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    result.reserve(start + size + size / 2);

    qsizetype i = 0;
    while (i < size) {
        const char16_t ch = units[i];
        if (ch == u';' || ch == u',' || ch == u'=') needsQuotes = true;
        if (escapeHexDigit && HexValue(ch) >= 0) {
            AppendHexEscape(ch, result);
            ++i;
            continue;
        }
        escapeHexDigit = false;
        if (ch > 0x1F && ch != u'"' && ch != u'\\') {
            qsizetype end = i + 1;
            for (; end < size; ++end) {
                const char16_t c = units[end];
                if (c <= 0x1F || c == u'"' || c == u'\\') break;
                if (c == u';' || c == u',' || c == u'=') needsQuotes = true;
            }
            result += toUtf8(QStringView(text).sliced(i, end - i));
            i = end;
            continue;
        }
        switch (ch) {
            case u'\0':
                result += "\\0";
                escapeHexDigit = true;
                break;
            case u'\a': result += "\\a"; break;
            case u'\b': result += "\\b"; break;
            case u'\f': result += "\\f"; break;
            case u'\n': result += "\\n"; break;
            case u'\r': result += "\\r"; break;
            case u'\t': result += "\\t"; break;
            case u'\v': result += "\\v"; break;
            case u'"':
            case u'\\':
                result += '\\';
                result += static_cast<char>(ch);
                break;
            default:
                AppendHexEscape(ch, result);
                escapeHexDigit = true;
                break;
        }
        ++i;
    }
    if (needsQuotes ||
        (start < result.size() && (result.at(start) == ' ' || result.back() == ' '))) {
        result.insert(start, '"');
        result += '"';
    }
}

void AppendEscapedKey(const QString& key, QByteArray& result) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == u'/') {
            result += '\\';
        } else if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') ||
                   (ch >= u'0' && ch <= u'9') || ch == u'_' || ch == u'-' || ch == u'.') {
            result += static_cast<char>(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += kHex[ch >> 4];
            result += kHex[ch & 0xF];
        } else {
            result += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) result += kHex[(ch >> shift) & 0xF];
        }
    }
}

// A text list, or a list of values other than one value alone (which Qt
// serialises), is written item by item.
bool AppendValue(const QVariant& value, QByteArray& result) {
    const bool isList = value.typeId() == QMetaType::QStringList ||
                        (value.typeId() == QMetaType::QVariantList && value.toList().size() != 1);
    if (isList) {
        const QVariantList items = value.toList();
        if (items.isEmpty()) {
            result += "@Invalid()";
            return true;
        }
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i != 0) result += ", ";
            QString text;
            if (!StoredText(items[i], text)) return false;
            AppendEscapedText(text, result);
        }
        return true;
    }
    QString text;
    if (!StoredText(value, text)) return false;
    AppendEscapedText(text, result);
    return true;
}

}  // namespace

bool ReadIniSettings(QIODevice& device, QSettings::SettingsMap& map) {
    const QByteArray bytes = device.readAll();
    QByteArrayView data(bytes);
    if (data.startsWith("\xef\xbb\xbf")) data = data.sliced(3);

    // Qt parses the groups in the order of their names, each in the order of
    // its lines, so a key given twice takes the value that Qt keeps.
    std::map<QString, std::vector<IniLine>> groups;
    std::vector<IniLine>* group = &groups[QString()];
    qsizetype pos = 0;
    IniLine line;
    while (NextLine(data, pos, line)) {
        if (!line.text.startsWith('[')) {
            if (line.equals == -1) return false;  // Qt reports a format error
            group->push_back(line);
            continue;
        }
        const qsizetype close = line.text.indexOf(']');
        if (close < 0) return false;
        const QByteArrayView name = Trimmed(line.text.first(close).sliced(1));
        QString prefix;
        if (name.compare("general", Qt::CaseInsensitive) != 0) {
            if (name.compare("%general", Qt::CaseInsensitive) == 0) {
                prefix = QString::fromLatin1(name.sliced(1));
            } else if (!UnescapeKey(name, prefix)) {
                return false;
            }
            prefix += u'/';
        }
        group = &groups[prefix];
    }

    for (const auto& [prefix, lines] : groups) {
        for (const IniLine& entry : lines) {
            QString key = prefix;
            if (!UnescapeKey(Trimmed(entry.text.first(entry.equals)), key)) return false;
            // Qt keeps such a key, but no call reaches it by that name.
            if (key.isEmpty() || key.startsWith(u'/') || key.endsWith(u'/') ||
                key.contains(QLatin1StringView("//")))
                return false;
            QString text;
            QStringList list;
            QVariant value;
            bool badBytes = false;
            const bool isList =
                UnescapeValue(entry.text.sliced(entry.equals + 1), text, list, badBytes);
            if (badBytes) return false;
            if (!(isList ? ListValue(list, value) : TextValue(text, value))) return false;
            map.insert(key, value);
        }
    }
    return true;
}

bool WriteIniSettings(QIODevice& device, const QSettings::SettingsMap& map) {
    // Groups in the order of their names, keys in theirs: the order IniFormat
    // gives the keys it has not read from the file.
    std::map<QString, std::vector<std::pair<QString, const QVariant*>>> groups;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(u'/');
        const QString group = slash == -1 ? QString() : it.key().left(slash);
        const QString key = slash == -1 ? it.key() : it.key().sliced(slash + 1);
        groups[group].emplace_back(key, &it.value());
    }

    QByteArray out;
    bool first = true;
    for (const auto& [group, entries] : groups) {
        QByteArray header;
        AppendEscapedKey(group, header);
        if (header.isEmpty()) {
            header = "[General]";
        } else if (header.compare("general", Qt::CaseInsensitive) == 0) {
            header = "[%General]";
        } else {
            header = '[' + header + ']';
        }
        if (!first) out += '\n';
        first = false;
        out += header;
        out += '\n';
        for (const auto& [key, value] : entries) {
            AppendEscapedKey(key, out);
            out += '=';
            if (!AppendValue(*value, out)) return false;
            out += '\n';
        }
    }
    return device.write(out) == out.size();
}

QSettings::Format IniSettingsFormat() {
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("conf"), ReadIniSettings, WriteIniSettings);
    return format;
}

}  // namespace rpn::shell
