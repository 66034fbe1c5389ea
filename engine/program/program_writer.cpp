/*
 * Joins the stored source lines with '\n', ending the last only if the source did, or falls back
 * on each step's text.
 */
#include "engine/program/program_writer.h"

namespace rpn {

std::string WriteProgram(const Program& program) {
    std::string text;
    if (program.sourceLines.empty()) {
        for (const ProgramStep& step : program.steps) text += step.text + '\n';
        return text;
    }
    for (size_t i = 0; i < program.sourceLines.size(); ++i) {
        text += program.sourceLines[i];
        if (i + 1 < program.sourceLines.size() || program.endsWithNewline) text += '\n';
    }
    return text;
}

}  // namespace rpn
