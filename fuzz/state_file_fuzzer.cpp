// Any bytes as a state file: the decoder either takes every field or changes
// nothing, and whatever it takes is then safe to display, use and save again.
// The last eight bytes also serve as keys pressed after the load.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/exercise.h"
#include "persistence/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rpn;
    Calculator calc;
    calc.SeedRandom(1);
    calc.RegLstX = 0.5;
    const Calculator before = calc;

    const FileResult result = DecodeStateFile(data, size, calc);
    if (!result) {
        fuzz::Require(!result.reason.empty(), "failure without a reason");
        fuzz::Require(fuzz::SameStoredFields(before, calc), "failed load changed the state");
        fuzz::Require(calc.DisplayText == before.DisplayText, "failed load changed the display");
        return 0;
    }
    const std::span<const uint8_t> input(data, size);
    fuzz::Exercise(calc, input.last(std::min<size_t>(size, 8)));
    return 0;
}
