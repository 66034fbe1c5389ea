#pragma once
// The key mode's prompt for a program's name, opened by x: the name is typed
// on the line of words below the display, Enter runs it, Escape leaves. Enter
// on an empty name is the key's own function (e^x), so x keeps it; the name
// R/S goes on with a stopped program.

#include <string>

namespace rpn::cli {

class ProgramPrompt {
public:
    enum class Outcome {
        kEditing,  // the prompt stays open
        kRun,      // Enter: run Name(), or the key's own function when empty
        kCancel,   // Escape
    };

    // `ch` as the curses library read it with the keypad enabled; a lone
    // Escape is 27 (the caller tells it from a key's sequence first). Bytes
    // of a name outside ASCII come one at a time and are kept as they come.
    Outcome Key(int ch);

    const std::string& Name() const { return name_; }
    // What the line of words shows meanwhile: "XEQ fac".
    std::string Text() const { return "XEQ " + name_; }

private:
    std::string name_;
};

}  // namespace rpn::cli
