// Any bytes as lines typed into the line mode: each line is checked, parsed
// and performed on one calculator, as the line editor hands them over. What
// comes back for the terminal is printable whatever the line held, and the
// state stays safe to show, use and save.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "cli/line_input.h"
#include "fuzz/exercise.h"

namespace {

bool Printable(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c != '\n' && (byte < 0x20 || byte >= 0x7F)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rpn;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    cli::Session session;
    session.calc.SeedRandom(1);
    // A looping program ends soon, so an input stays quick to run.
    session.programs.maxSteps = 10'000;
    size_t at = 0;
    while (at < input.size()) {
        const size_t newline = input.find('\n', at);
        const size_t end = newline == std::string_view::npos ? input.size() : newline + 1;
        const cli::LineOutcome outcome = cli::PerformLine(input.substr(at, end - at), session);
        at = end;
        fuzz::Require(Printable(outcome.message), "a message holds a control character");
        fuzz::Require(Printable(outcome.output), "the display holds a control character");
        if (outcome.kind == cli::LineOutcome::Kind::Refused) {
            fuzz::Require(!outcome.message.empty(), "refused without a message");
        }
        if (outcome.kind == cli::LineOutcome::Kind::Quit) break;
    }
    fuzz::Exercise(session.calc, {});
    return 0;
}
