#pragma once
// What the command line of rpn-cli asks for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rpn::cli {

struct Options {
    std::vector<std::string> tokens;
    std::string loadPath;                   // --load: start from this file; "" for none
    std::string savePath;                   // --save: save here at the end; "" for none
    std::optional<std::string> statePath;   // --state: load at start and save at the end
    bool lines = false;                     // --lines: the line mode even in a full terminal
    bool strict = false;                    // --strict: a final error is a failure of the run
    bool trail = false;                     // --trail: print the interactive trail file
    std::vector<std::string> programFiles;  // --program: added to the library for this run
    bool listPrograms = false;              // --programs: list the library and exit
    uint64_t maxSteps = 10'000'000;         // --max-steps: a program's go ends after these
};

}  // namespace rpn::cli
