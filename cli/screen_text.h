#pragma once
// The one gate between outside texts and the terminal. Every mode shows texts
// that a state file, a file name, a typed line or a piped token may have
// brought, on standard output or standard error; every such text passes
// through here before it is written.

#include <string>
#include <string_view>

namespace rpn::cli {

// Printable characters only: anything else (a damaged state file may bring
// control characters, a typed line an escape sequence) becomes "?", one "?"
// for each UTF-8 sequence, so nothing reaches the terminal as a command.
// Letters beyond ASCII (a translated message's "ü") stay where LC_CTYPE's
// character set is UTF-8, and become "?" elsewhere.
std::string ScreenText(std::string_view utf8);

// The columns a screened text takes: one for each character.
size_t Columns(std::string_view screened);
// A screened text cut to at most `width` columns, never inside a character.
std::string CutToColumns(std::string_view screened, size_t width);
// A screened text filled with spaces to at least `width` columns.
std::string PaddedToColumns(std::string screened, size_t width);

// UTF-8 lines of tab-separated fields (the trail file) as the terminal may
// show them: printable characters of every script kept, tabs and line ends
// kept, and "?" for each other control character (C0, DEL, and C1 whether a
// raw byte or encoded as U+0080-U+009F, which terminals obey alike) and for
// each byte that is not part of a well-formed UTF-8 sequence.
std::string ScreenTextLines(std::string_view utf8);

// A token or a line named in a message: screened, cut after a few dozen bytes
// (a pasted megabyte is not worth echoing) and put in single quotes.
std::string QuotedText(std::string_view text);

}  // namespace rpn::cli
