#include "cli/terminal/program_prompt.h"

#include <curses.h>

#include "persistence/program_library.h"

namespace rpn::cli {

ProgramPrompt::Outcome ProgramPrompt::Key(int ch) {
    switch (ch) {
        case 27: return Outcome::kCancel;
        case '\n':
        case '\r':
        case KEY_ENTER: return Outcome::kRun;
        case 127:
        case '\b':
        case KEY_BACKSPACE:
            // A whole character: its continuation bytes, then its first.
            while (!name_.empty() && (static_cast<unsigned char>(name_.back()) & 0xC0) == 0x80)
                name_.pop_back();
            if (!name_.empty()) name_.pop_back();
            return Outcome::kEditing;
        default: break;
    }
    // No name holds a space or a control character, so none is typed.
    const bool printable = (ch > 0x20 && ch < 0x7F) || (ch >= 0x80 && ch <= 0xFF);
    if (printable && name_.size() < kProgramNameLimit) name_.push_back(static_cast<char>(ch));
    return Outcome::kEditing;
}

}  // namespace rpn::cli
