#pragma once
// The texts people read, in their language: one gettext domain for the
// engine, persistence, rpn-cli and the window. Source texts are English and
// stay the texts the program means; what is shown is their translation in the
// user's LC_MESSAGES language, or the source text where there is none (the C
// locale always gives the source text exactly).
//
// Marking: Tr("..."), TrContext("context", "...") and TrPlural("...", "...",
// n) translate where they are called; N_("...") and NC_("context", "...")
// only mark a text in a static table for the template, translated later by
// Tr or TrContext. A text with parts takes placeholders %1..%9, filled by
// Fill, so a translator can move them: Fill(Tr("stored in %1"), {register}).
// po/update-template.sh collects the marked texts into po/zoqrpn.pot.

#include <initializer_list>
#include <string>
#include <string_view>

#define N_(text) text
#define NC_(context, text) text

namespace rpn {

inline constexpr const char* kTextDomain = "zoqrpn";

// Binds the domain to the first catalogue folder that holds it (beside the
// executable, then the installed one) and takes LC_MESSAGES from the
// environment. Once per process, before the first Tr; later calls do nothing.
void InitTranslations();

// The folder InitTranslations binds: <dir>/share/locale for the executable's
// parent folder or the two above it (an installed prefix, the build tree seen
// from a program or a test in it) when it holds a zoqrpn.mo, else the
// installed locale folder.
std::string CatalogueFolderFor(const std::string& executable);

// The translation of `source`, UTF-8; `source` itself when there is none.
// The result lives as long as the process.
const char* Tr(const char* source);
// The singular or a plural form for the count `n`, as the language forms
// them: TrPlural("%1 file", "%1 files", n), filled with n afterwards.
const char* TrPlural(const char* singular, const char* plural, unsigned long n);
// The same for a short text that needs a context to be translated well
// ("point" the key, "point" the word in a number).
const char* TrContext(const char* context, const char* source);

// `pattern` with %1..%9 replaced by args[0..8]; "%%" is a percent sign, other
// percent signs stay as they are.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args);

// While one lives on this thread, Tr and TrContext give the source texts:
// for output that must not change with the language (rpn-cli's JSON).
class SourceTextsOnly {
public:
    SourceTextsOnly();
    ~SourceTextsOnly();
    SourceTextsOnly(const SourceTextsOnly&) = delete;
    SourceTextsOnly& operator=(const SourceTextsOnly&) = delete;
};

}  // namespace rpn
