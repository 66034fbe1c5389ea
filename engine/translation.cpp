/*
 * Finds the message catalogue, binds it once per process and looks texts up through gettext. Each
 * lookup first checks this thread's source-text counter, then calls InitTranslations itself, so
 * callers need no set-up step. Fill puts the parts into a pattern after it has been translated.
 */
#include "engine/translation.h"

#include <libintl.h>

#include <clocale>
#include <filesystem>
#include <mutex>

namespace fs = std::filesystem;

namespace rpn {

namespace {

// A count rather than a flag, so that when SourceTextsOnly objects nest, the end of the inner one
// doesn't switch translation back on.
thread_local int sourceTextsOnly = 0;

// A folder in the share/locale layout with a catalogue of ours for some language.
bool HoldsCatalogue(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator languages(folder, error);
    if (error) return false;
    for (const fs::directory_entry& language : languages) {
        // The error_code overload makes a missing file a plain false instead of an exception, and
        // the search moves on to the next language.
        if (fs::is_regular_file(
                language.path() / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"), error)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string CatalogueFolderFor(const std::string& executable) {
    if (!executable.empty()) {
        fs::path prefix = fs::path(executable).parent_path();
        // Starts one level above the executable's own folder: /usr/bin/x tries /usr/share/locale
        // first. The climb ends after three levels or at the root, which has no relative part.
        for (int up = 0; up < 3 && prefix.has_relative_path(); ++up) {
            prefix = prefix.parent_path();
            const fs::path folder = prefix / "share" / "locale";
            if (HoldsCatalogue(folder)) return folder.string();
        }
    }
    return RPN_INSTALLED_LOCALE_DIR;
}

void InitTranslations() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::setlocale(LC_MESSAGES, "");
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        // If the link can't be read, the empty path makes CatalogueFolderFor go straight to the
        // installed folder.
        const std::string folder = CatalogueFolderFor(error ? std::string() : executable.string());
        bindtextdomain(kTextDomain, folder.c_str());
        // Every text of ours is UTF-8, whatever LC_CTYPE says.
        bind_textdomain_codeset(kTextDomain, "UTF-8");
    });
}

const char* Tr(const char* source) {
    // gettext answers an empty text with the catalogue's header entry, so an empty source must
    // never reach it.
    if (sourceTextsOnly > 0 || *source == '\0') return source;
    InitTranslations();
    return dgettext(kTextDomain, source);
}

const char* TrPlural(const char* singular, const char* plural, unsigned long n) {
    // The source texts are English, so the singular is for exactly 1 and 0 takes the plural.
    if (sourceTextsOnly > 0) return n == 1 ? singular : plural;
    InitTranslations();
    return dngettext(kTextDomain, singular, plural, n);
}

const char* TrContext(const char* context, const char* source) {
    if (sourceTextsOnly > 0 || *source == '\0') return source;
    InitTranslations();
    // gettext keys a text with a context as "context\4text".
    const std::string key = std::string(context) + '\4' + source;
    const char* translated = dgettext(kTextDomain, key.c_str());
    // dgettext returns its own argument when it finds no translation, so comparing pointers
    // detects that. The key must not be returned: it carries the context and dies with this
    // function.
    return translated == key.c_str() ? source : translated;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '%' || i + 1 == pattern.size()) {
            out.push_back(c);
            continue;
        }
        const char next = pattern[i + 1];
        if (next == '%') {
            out.push_back('%');
            ++i;
        } else if (next >= '1' && next <= '9' && static_cast<size_t>(next - '1') < args.size()) {
            out += *(args.begin() + (next - '1'));
            ++i;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Create and destroy on the same thread, since each thread has its own count.
SourceTextsOnly::SourceTextsOnly() { ++sourceTextsOnly; }
SourceTextsOnly::~SourceTextsOnly() { --sourceTextsOnly; }

}  // namespace rpn
