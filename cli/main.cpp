// rpn-cli: the calculator engine driven by tokens from the command line, from a
// pipe, or line by line in a terminal.

#include <unistd.h>

#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/json_output.h"
#include "cli/terminal_view.h"
#include "cli/tokens.h"
#include "persistence/state_file.h"

namespace {

constexpr const char* kUsage =
    "Usage: rpn-cli [--load FILE] [--save FILE] [TOKEN...]\n"
    "\n"
    "Performs the tokens on a new calculator and prints its state as one JSON line.\n"
    "Without tokens it reads them from standard input, or, in a terminal, runs an\n"
    "interactive calculator that shows the display after each line.\n"
    "\n"
    "Tokens (case does not matter):\n"
    "  keys        e^x 10^x SIN COS TAN 1/x SQRT EEX / x<>y CHS * LSTx ENTER - F . BS +\n"
    "              and the digits; 12.5 .5 007 key a whole number\n"
    "  shifted     LN LOG ASIN ACOS ATAN y^x x^2 PI FIX SCI ENG % RDN RUP DEG RAD GRD\n"
    "              x! HYP RAN# ->P ->R ->DEG ->RAD STO RCL CLX CLR (F and the key)\n"
    "  #N          key code N         @X,Y   a tap at faceplate pixel X,Y\n"
    "  vk:N        keyboard key N     menu:sto:N menu:rcl:N menu:copy menu:cut\n"
    "  menu:paste:TEXT  menu:reset  menu:clicks\n"
    "\n"
    "Options:\n"
    "  --load FILE  start from a state file      --save FILE  save the state at the end\n"
    "  --help       show this text               --version    show the version\n"
    "\n"
    "Exit status: 0 done, 1 a state file could not be read or written, 2 bad usage.\n";

struct Options {
    std::vector<std::string> tokens;
    std::string loadPath;
    std::string savePath;
};

std::vector<std::string> SplitWords(std::istream& in) {
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Every token parsed before any is performed, so a typo leaves nothing half done.
bool ParseAll(const std::vector<std::string>& tokens, std::vector<rpn::cli::Action>& actions) {
    for (const std::string& token : tokens) {
        auto action = rpn::cli::ParseToken(token);
        if (!action) {
            std::cerr << "rpn-cli: unknown token '" << token << "'\n";
            return false;
        }
        actions.push_back(std::move(*action));
    }
    return true;
}

int RunInteractive(rpn::cli::Session& session) {
    std::cout << rpn::cli::TerminalDisplay(session.calc);
    std::string line;
    while (std::cout << "> " << std::flush, std::getline(std::cin, line)) {
        if (line == "quit" || line == "exit") break;
        std::istringstream words(line);
        std::vector<rpn::cli::Action> actions;
        if (!ParseAll(SplitWords(words), actions)) continue;
        for (const auto& action : actions) rpn::cli::Perform(action, session);
        if (session.clipboard) std::cout << "  clipboard: " << *session.clipboard << "\n";
        std::cout << rpn::cli::TerminalDisplay(session.calc);
    }
    std::cout << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "rpn-cli " RPN_VERSION "\n";
            return 0;
        }
        if (arg == "--load" || arg == "--save") {
            // An empty name (an unset variable in a script) is not "no file".
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::cerr << "rpn-cli: " << arg << " needs a file name\n";
                return 2;
            }
            (arg == "--load" ? options.loadPath : options.savePath) = argv[++i];
            continue;
        }
        options.tokens.push_back(arg);
    }

    const bool interactive = options.tokens.empty() && isatty(STDIN_FILENO);
    if (options.tokens.empty() && !interactive) options.tokens = SplitWords(std::cin);

    std::vector<rpn::cli::Action> actions;
    if (!ParseAll(options.tokens, actions)) return 2;

    rpn::cli::Session session;
    if (!options.loadPath.empty()) {
        if (auto loaded = rpn::LoadStateFile(options.loadPath, session.calc); !loaded) {
            std::cerr << "rpn-cli: cannot load " << loaded.reason << "\n";
            return 1;
        }
    }

    int status = 0;
    if (interactive) {
        status = RunInteractive(session);
    } else {
        for (const auto& action : actions) rpn::cli::Perform(action, session);
    }

    if (!options.savePath.empty()) {
        if (auto saved = rpn::SaveStateFile(options.savePath, session.calc); !saved) {
            std::cerr << "rpn-cli: cannot save " << saved.reason << "\n";
            return 1;
        }
    }
    if (!interactive) std::cout << rpn::cli::StateJson(session.calc, session.clipboard) << "\n";
    return status;
}
