#pragma once
// Runs a test in one of the shipped languages, from the build tree's
// catalogues. The LANGUAGE variable picks the language under the C.UTF-8
// locale, which every system has (gettext ignores LANGUAGE under plain C
// only), so no other locale has to be generated for the tests.

#include <clocale>
#include <cstdlib>
#include <string>

#include "engine/translation.h"

namespace rpn::test {

class InLanguage {
public:
    explicit InLanguage(const char* language) {
        InitTranslations();
        const char* messages = std::setlocale(LC_MESSAGES, nullptr);
        savedMessages_ = messages ? messages : "C";
        if (const char* previous = std::getenv("LANGUAGE")) savedLanguage_ = previous;
        setenv("LANGUAGE", language, 1);
        // A change of locale makes gettext look its catalogues up again; one
        // set to what it was is no change.
        std::setlocale(LC_MESSAGES, "C");
        ok_ = std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr;
    }
    ~InLanguage() {
        if (savedLanguage_.empty()) {
            unsetenv("LANGUAGE");
        } else {
            setenv("LANGUAGE", savedLanguage_.c_str(), 1);
        }
        std::setlocale(LC_MESSAGES, "C");
        std::setlocale(LC_MESSAGES, savedMessages_.c_str());
    }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;

    // False where the system has no C.UTF-8 locale to run it in.
    bool Ok() const { return ok_; }

private:
    std::string savedMessages_;
    std::string savedLanguage_;
    bool ok_ = false;
};

}  // namespace rpn::test
