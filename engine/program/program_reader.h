#pragma once
// A program's text into its steps. The text is UTF-8, one step a line; blank
// lines and lines whose first character (after white space) is '#' are kept
// but do nothing, and " #" starts a comment at the end of a step. Keywords and
// key names match in either case; label names as written.
//
//   keys     ENTER, +, SIN, x<>y, LN, PI, CLX... (rpn-cli's token names), and
//            with their digit STO n, RCL n, FIX n, SCI n, ENG n (2..9), and
//            HYP SIN, HYP ACOS... for the hyperbolic functions
//   numbers  12.5, -3, 6.02e-23 (ten digits and a two-digit exponent, as keys
//            enter them)
//   LBL name, GTO name, XEQ name, RTN, STOP, ISG n, DSE n (n a register 0..9)
//   tests    x=0? x≠0? x<0? x>0? x=y? x≠y? x<y? x>y? x≤y? x≥y?
//            (also x!=0? x!=y? x<=y? x>=y?)

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/program/program.h"

namespace rpn {

// A line that cannot be read, and why, in words for the person who wrote it.
struct ProgramError {
    size_t line = 0;  // one-based
    std::string reason;
};

struct ProgramReadResult {
    std::optional<Program> program;    // set only when there is no error
    std::vector<ProgramError> errors;  // every line that failed, in line order
};

// The program `name` from `text`. One line that cannot be read refuses the
// whole program: a text that is not UTF-8, a control character other than a
// tab, an unknown step, a step missing its argument or with one too many, a
// label named twice, a GTO to a label the program does not have. XEQ of a name
// that is no label here is left to the run, where the library is known.
[[nodiscard]] ProgramReadResult ReadProgram(std::string name, std::string_view text);

// "line 3: unknown step "FOO"": an error as a message names it.
std::string ProgramErrorText(const ProgramError& error);

}  // namespace rpn
