#pragma once
// Completion of token names in the line mode.

#include <string>
#include <string_view>
#include <vector>

namespace rpn::cli {

struct Completion {
    std::string insert;                // characters to add after the word
    std::vector<std::string> choices;  // the names that begin with the word
};

// The word before the cursor, matched without regard to case against the
// token names. One match is completed and followed by a blank (a menu prefix
// such as "menu:sto:" is not, since its argument follows); several are
// completed as far as they agree. The added characters follow the case of the
// word's last letter, so "SQ" becomes "SQRT".
Completion CompleteToken(std::string_view word);

}  // namespace rpn::cli
