// rpn-cli: the calculator engine driven by tokens from the command line or a
// pipe, or interactively in a terminal. This file reads the options and hands
// over to the mode they ask for.

#include <unistd.h>

#include <charconv>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "cli/options.h"
#include "cli/script_mode.h"
#include "cli/terminal/interactive.h"
#include "engine/translation.h"

namespace {

// N_ marks the text for the translation catalogue without translating it, since a constant is set
// before InitTranslations has run; Tr looks it up when --help prints it. The text repeats facts
// held elsewhere, such as the 10000000 of Options::maxSteps and the options the loop in main
// compares, so a change to one needs the same change here.
constexpr const char* kUsage =
    N_("Usage: rpn-cli [--load FILE] [--save FILE] [--state FILE] [--strict] [--program FILE] "
       "[--max-steps N] [TOKEN...]\n"
       "       rpn-cli [--lines] [--state FILE] [--load FILE] [--save FILE]\n"
       "       rpn-cli --trail\n"
       "       rpn-cli --programs [--program FILE]\n"
       "\n"
       "Performs the tokens on a calculator and prints its state as one JSON line.\n"
       "Without tokens it reads them from standard input; in a terminal it is an\n"
       "interactive calculator whose keys act as they are pressed, or with --lines\n"
       "one that performs a line of tokens at a time. The interactive calculator keeps\n"
       "its state from one run to the next, and a trail of every operation and its\n"
       "result (the last 1,000) in $XDG_STATE_HOME/rpn-cli/trail.tsv; the key mode\n"
       "shows its newest lines below the keys, the line `trail` prints the last 20.\n"
       "\n"
       "Tokens (case does not matter):\n"
       "  keys        e^x 10^x SIN COS TAN 1/x SQRT EEX / x<>y CHS * LSTx ENTER - F . BS +\n"
       "              and the digits; 12.5 .5 007 -3 1e5 -1.5e-3 key a whole number\n"
       "  shifted     LN LOG ASIN ACOS ATAN y^x x^2 PI FIX SCI ENG % RDN RUP DEG RAD GRD\n"
       "              x! HYP RAN# ->P ->R ->DEG ->RAD STO RCL CLX CLR (F and the key)\n"
       "  #N          key code N         @X,Y   a tap at faceplate pixel X,Y\n"
       "  vk:N        keyboard key N     menu:sto:N menu:rcl:N menu:copy menu:cut\n"
       "  menu:paste:TEXT  menu:reset  menu:clicks\n"
       "  UNDO REDO   take back the last token, bring back what UNDO took\n"
       "  XEQ NAME    run the program NAME (one token for UNDO); R/S goes on after\n"
       "              its STOP or an interrupt, SST runs one step\n"
       "\n"
       "Keys in a terminal: digits . Enter Backspace, Space CHS, F shift, E EEX,\n"
       "Delete CLX, Escape CLR ALL, + - * /, x e^x, d 10^x, s SIN, c COS, t TAN,\n"
       "i 1/x, r SQRT, w x<>y, l LSTx; u undo, y redo; ? or F1 lists every key;\n"
       "q or Ctrl+D quits. A paste goes into X as a number. x then a program's name\n"
       "and Enter runs it (x Enter alone is e^x, x R/S Enter goes on after a STOP);\n"
       "Escape interrupts a running program.\n"
       "\n"
       "Options:\n"
       "  --load FILE   start from a state file     --save FILE  save the state at the end\n"
       "  --state FILE  start from FILE when it exists and save to it at the end (the\n"
       "                interactive calculator uses $XDG_STATE_HOME/rpn-cli/state.rpn)\n"
       "  --strict      exit with status 3 when the display ends showing an error\n"
       "  --lines       the line mode even in a terminal that can show the key mode\n"
       "  --trail       print the interactive trail (operation, tab, value) and exit\n"
       "  --program FILE  add FILE to the programs for this run (repeatable)\n"
       "  --programs    list the programs (name, tab, user/example/given, tab, file)\n"
       "  --max-steps N a program stops after N steps (default 10000000); SIGINT\n"
       "                stops it too, keeping the state its steps made\n"
       "  -h, --help    show this text              -v, --version  show the version\n"
       "\n"
       "Exit status: 0 done, 1 a state file or the line history could not be read or\n"
       "written, 2 bad usage (or a program that cannot be read; nothing is done),\n"
       "3 an error shown at the end (with --strict), 4 a program stopped by\n"
       "--max-steps or SIGINT.\n");

}  // namespace

// Reads the arguments in one pass, then checks which options go together, then hands over to one
// mode, whose result becomes the exit status. Every branch of the loop either returns or
// continues, so an argument that reaches its end is a token. Bad usage returns 2 before any mode
// starts, so no state file has been touched by then.
int main(int argc, char** argv) {
    // Messages in the user's language, in the terminal's character set; the
    // numbers keep the C form, which LC_NUMERIC would change.
    std::setlocale(LC_CTYPE, "");
    // Has to come before the loop, as the help text and the refusals in it are already translated.
    rpn::InitTranslations();
    using rpn::Tr;
    rpn::cli::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Acts as soon as it is met: arguments after it are not looked at, but a bad one before it
        // has already ended the run with 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << Tr(kUsage);
            return 0;
        }
        if (arg == "--version" || arg == "-v") {
            // The version macro has to be a string literal, as it is joined to its neighbours by
            // the compiler.
            std::cout << "rpn-cli " RPN_VERSION "\n";
            return 0;
        }
        // The flags are just recorded here; combinations are judged after the loop, so the order
        // of the options does not matter.
        if (arg == "--trail") {
            options.trail = true;
            continue;
        }
        if (arg == "--lines") {
            options.lines = true;
            continue;
        }
        if (arg == "--strict") {
            options.strict = true;
            continue;
        }
        if (arg == "--programs") {
            options.listPrograms = true;
            continue;
        }
        if (arg == "--max-steps") {
            uint64_t steps = 0;
            // A missing value is read as "", so that one test below refuses both a missing and an
            // empty one.
            const char* text = i + 1 < argc ? argv[i + 1] : "";
            const char* end = text + std::strlen(text);
            // Takes plain decimal digits: a sign or a leading space is an error, and so is a
            // number beyond 64 bits. For "10x" the conversion itself succeeds with 10 but stops at
            // the x, which is why stop is compared with end.
            const auto [stop, error] = std::from_chars(text, end, steps);
            if (*text == '\0' || error != std::errc() || stop != end || steps == 0) {
                std::cerr << "rpn-cli: " << Tr("--max-steps needs a whole number of steps from 1")
                          << "\n";
                return 2;
            }
            options.maxSteps = steps;
            // Steps over the value, which would otherwise be taken for a token on the next round.
            ++i;
            continue;
        }
        if (arg == "--load" || arg == "--save" || arg == "--state" || arg == "--program") {
            // An empty name (an unset variable in a script) is not "no file".
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::cerr << "rpn-cli: " << rpn::Fill(Tr("%1 needs a file name"), {arg}) << "\n";
                return 2;
            }
            // The next argument is the name whatever it looks like: "--load --strict" loads a file
            // called --strict. When an option is repeated, the last --load, --save or --state
            // wins, while each --program adds to the list.
            const std::string path = argv[++i];
            if (arg == "--load") options.loadPath = path;
            if (arg == "--save") options.savePath = path;
            if (arg == "--state") options.statePath = path;
            if (arg == "--program") options.programFiles.push_back(path);
            continue;
        }
        // A leading dash is no reason to refuse an argument here, because -3 and - are tokens. A
        // word that matches no option therefore goes on as a token too.
        options.tokens.push_back(arg);
    }
    if (options.lines && !options.tokens.empty()) {
        std::cerr << "rpn-cli: "
                  << Tr("--lines reads its tokens from the terminal, not the arguments") << "\n";
        return 2;
    }

    if (options.trail) {
        // An empty loadPath or savePath can stand for "not given" because the loop refuses empty
        // names; statePath is an optional and is tested for presence.
        if (options.lines || !options.tokens.empty() || options.statePath ||
            !options.loadPath.empty() || !options.savePath.empty()) {
            std::cerr << "rpn-cli: " << Tr("--trail takes no other option or token") << "\n";
            return 2;
        }
        return rpn::cli::PrintTrail();
    }
    if (options.listPrograms) {
        if (options.lines || !options.tokens.empty() || options.statePath ||
            !options.loadPath.empty() || !options.savePath.empty()) {
            std::cerr << "rpn-cli: " << Tr("--programs takes no token and no option but --program")
                      << "\n";
            return 2;
        }
        // Gets the whole options, since files named by --program belong in the listing.
        return rpn::cli::ListPrograms(options);
    }
    // Tokens on the command line mean a script even in a terminal: "rpn-cli 2 3 +" prints its JSON
    // and ends. Without tokens, a terminal on standard input gives the interactive calculator and
    // a pipe gives a script, unless --lines asks for the interactive side, which it does for a
    // pipe as well.
    const bool interactive = options.tokens.empty() && (options.lines || isatty(STDIN_FILENO));
    return interactive ? rpn::cli::RunInteractive(options) : rpn::cli::RunScript(options);
}
