#pragma once
// The calculator holds its texts as 16-bit characters, as its state files store
// them. Everything the calculator itself produces is ASCII; texts loaded from a
// profile or a state file may hold any 16-bit units, which are kept as they are.

#include <string>
#include <string_view>

namespace rpn {

using Text = std::u16string;
using TextView = std::u16string_view;

// ASCII (or any 8-bit text, byte for byte) to 16-bit units.
Text Widen(std::string_view ascii);

// 16-bit units to UTF-8; unpaired surrogates become U+FFFD. For output only:
// never use it to compare or store state.
std::string ToUtf8(TextView text);

// UTF-8 to 16-bit units; invalid sequences become U+FFFD.
Text FromUtf8(std::string_view utf8);

}  // namespace rpn
