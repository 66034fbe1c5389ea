#pragma once
// Trail lines into a program's steps, for Make Program: a line's operation
// ("3 ENTER", "4 +", "2 ×", "STO 3", "HYP SIN⁻¹") names the number keyed
// before it and the key that finished it, in the faceplate's legends; the
// steps name them as a program file does ("3", "ENTER", "*", "HYP ASIN").

#include <string>
#include <string_view>
#include <vector>

namespace rpn::shell {

struct TrailSteps {
    std::vector<std::string> steps;  // in order, one step a line of the program
    // "" when every operation became steps; else why the operation at
    // `failedIndex` cannot, in words naming it.
    std::string problem;
    size_t failedIndex = 0;
};

// The steps of the operations, oldest first. An operation that is no key (a
// recall from the trail, undo, a loaded file, a run of a program) refuses
// them all, since a program without it would not do what the lines did.
TrailSteps StepsOfTrailOperations(const std::vector<std::string>& operations);

// The steps as a program's text, one a line.
std::string StepsText(const std::vector<std::string>& steps);

}  // namespace rpn::shell
