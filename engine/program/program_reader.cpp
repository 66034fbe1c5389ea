/*
 * Parses a program's text line by line into steps, or into a list of errors with their line
 * numbers. ReadProgram keeps each raw line, checks its bytes, cuts the comment and gives what is
 * left to a StepReader, which turns the words into one step or a reason. ResolveLabels runs after
 * the last line, because a jump may name a label further down. Reading goes on after a faulty
 * line, so that one pass covers the whole text, and the program is handed out only when the error
 * list is empty.
 */
#include "engine/program/program_reader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>

#include "engine/key_codes.h"
#include "engine/utf8.h"
#include "engine/translation.h"

namespace rpn {

namespace {

using Kind = ProgramStep::Kind;

struct TestSpelling {
    const char* spelling;  // in lower case
    ProgramTest test;
};

// The first spelling of each test is the one the step is written with.
constexpr TestSpelling kTests[] = {
    {"x=0?", ProgramTest::kXEqualsZero},
    {"x≠0?", ProgramTest::kXNotZero},
    {"x!=0?", ProgramTest::kXNotZero},
    {"x<0?", ProgramTest::kXLessThanZero},
    {"x>0?", ProgramTest::kXGreaterThanZero},
    {"x=y?", ProgramTest::kXEqualsY},
    {"x≠y?", ProgramTest::kXNotY},
    {"x!=y?", ProgramTest::kXNotY},
    {"x<y?", ProgramTest::kXLessThanY},
    {"x>y?", ProgramTest::kXGreaterThanY},
    {"x≤y?", ProgramTest::kXAtMostY},
    {"x<=y?", ProgramTest::kXAtMostY},
    {"x≥y?", ProgramTest::kXAtLeastY},
    {"x>=y?", ProgramTest::kXAtLeastY},
};

// The table is searched in order, so a step typed as "x!=0?" is written "x≠0?". A test without a
// row would give an empty text.
const char* TestText(ProgramTest test) {
    for (const TestSpelling& t : kTests) {
        if (t.test == test) return t.spelling;
    }
    return "";
}

// A number keeps the digits the entry keeps.
constexpr size_t kMaxNumberDigits = 10;
// Quoted step texts are cut here, so that a long line makes a short message.
constexpr size_t kQuotedCodePoints = 40;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// `text` in quotes, cut after kQuotedCodePoints code points, its tabs shown as
// spaces so that the message is one printable line.
std::string Quoted(std::string_view text) {
    size_t points = 0;
    size_t end = 0;
    while (end < text.size() && points < kQuotedCodePoints) {
        // One lead byte, then its continuation bytes (10xxxxxx), so "≠" with its three bytes
        // counts once and is never cut in half.
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        ++points;
    }
    std::string quoted = "\"" + std::string(text.substr(0, end));
    std::replace(quoted.begin(), quoted.end(), '\t', ' ');
    if (end < text.size()) quoted += "…";
    return quoted + "\"";
}

// The first control character of UTF-8 `text` (C0 but the tab, DEL, C1).
std::optional<char32_t> ControlCharacter(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t') || c == 0x7F) return c;
        // UTF-8 writes U+0080 to U+009F as C2 and a second byte equal to the code point: C2 85 is
        // U+0085. In valid UTF-8, which LineTextFault checks first, C2 can only start a character.
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) return next;
        }
    }
    return std::nullopt;
}

// The step part of a line: up to a '#' that starts the line or follows white
// space, without the white space around it.
std::string_view StepPart(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        // A '#' inside a word stays, so "LBL a#1" names the label a#1, while "RTN # done" leaves
        // "RTN".
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            line = line.substr(0, i);
            break;
        }
    }
    while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
    return line;
}

// The words are views into `text`, whose characters must outlive them. Runs of blanks give no
// empty words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        const size_t start = at;
        while (at < text.size() && !IsBlank(text[at])) ++at;
        if (at > start) words.push_back(text.substr(start, at - start));
    }
    return words;
}

// Exactly one character, so "10" and "03" are refused and not cut to a digit.
std::optional<int> Digit(std::string_view word) {
    if (word.size() != 1 || word[0] < '0' || word[0] > '9') return std::nullopt;
    return word[0] - '0';
}

// Counts what comes before the exponent key, zeros included; the point and the sign take no
// digit's place.
size_t MantissaDigits(const KeyPresses& keys) {
    size_t digits = 0;
    for (int code : keys) {
        if (code == key::kEex) break;
        if (code != key::kPoint && code != key::kChs) ++digits;
    }
    return digits;
}

bool LooksLikeNumber(std::string_view word) {
    if (word.starts_with('-')) word.remove_prefix(1);
    return !word.empty() && ((word[0] >= '0' && word[0] <= '9') || word[0] == '.');
}

// One step, or the reason it is none. Keys are checked against the key
// table's names, so a program and rpn-cli read a key the same way.
class StepReader {
public:
    // `text` needs at least one word, since Read starts from words_[0], and its characters must
    // outlive the reader. ReadProgram passes only what StepPart left non-empty.
    explicit StepReader(std::string_view text) : text_(text), words_(Words(text)) {}

    // Words with a meaning of their own are matched first, in either case; all others fall through
    // to Single. The result is nullopt exactly when Refuse has set the reason.
    std::optional<ProgramStep> Read() {
        const std::string keyword = AsciiLower(words_[0]);
        if (keyword == "lbl") return Named(Kind::kLabel, "LBL");
        if (keyword == "gto") return Named(Kind::kGoto, "GTO");
        if (keyword == "xeq") return Named(Kind::kExecute, "XEQ");
        if (keyword == "rtn") return Alone(Kind::kReturn, "RTN");
        if (keyword == "stop") return Alone(Kind::kStop, "STOP");
        if (keyword == "isg") return Counter(Kind::kIncrement, "ISG");
        if (keyword == "dse") return Counter(Kind::kDecrement, "DSE");
        for (const TestSpelling& t : kTests) {
            if (keyword == t.spelling) {
                return Finished(
                    ProgramStep{.kind = Kind::kTest, .test = t.test, .text = TestText(t.test)});
            }
        }
        if (keyword == "sto" || keyword == "rcl")
            return WithDigit(keyword, 0, N_("%1 needs a register, %2 to 9"));
        if (keyword == "fix" || keyword == "sci") {
            return WithDigit(keyword, 0, N_("%1 needs a digit, %2 to 9"));
        }
        if (keyword == "eng") return WithDigit(keyword, 2, N_("%1 needs a digit, %2 to 9"));
        if (keyword == "hyp") return Hyperbolic();
        if (keyword == "f")
            return Refuse(Tr("F alone is no step: write the shifted key's name, as LN or PI"));
        if (keyword == "eex") return Refuse(Tr("EEX is no step: write the number whole, as 1e5"));
        if (keyword == ".") return Refuse(Tr("a point alone is no number"));
        return Single();
    }

    const std::string& Reason() const { return reason_; }

private:
    std::optional<ProgramStep> Refuse(std::string reason) {
        reason_ = std::move(reason);
        return std::nullopt;
    }

    // The step, unless words follow what it takes.
    std::optional<ProgramStep> Finished(ProgramStep step, size_t takes = 1) {
        // `takes` counts the keyword with its operands, so words_[takes] is the first word too
        // many: "RTN 5" gives unexpected "5" after RTN.
        if (words_.size() > takes) {
            return Refuse(Fill(Tr("unexpected %1 after %2"), {Quoted(words_[takes]), step.text}));
        }
        return step;
    }

    std::optional<ProgramStep> Alone(Kind kind, std::string text) {
        return Finished(ProgramStep{.kind = kind, .text = std::move(text)});
    }

    // The name keeps its case, so "loop" and "Loop" are two labels. The step leaves with its
    // target at kNoTarget; ResolveLabels fills it in.
    std::optional<ProgramStep> Named(Kind kind, const char* keyword) {
        if (words_.size() < 2) return Refuse(Fill(Tr("%1 needs a label name"), {keyword}));
        const std::string name(words_[1]);
        // The fields are initialised in order, so `name` has to be copied, not moved, while the
        // text after it still reads it.
        return Finished(ProgramStep{.kind = kind, .name = name, .text = keyword + (" " + name)}, 2);
    }

    std::optional<ProgramStep> Counter(Kind kind, const char* keyword) {
        const std::optional<int> reg = words_.size() < 2 ? std::nullopt : Digit(words_[1]);
        if (!reg) return Refuse(Fill(Tr("%1 needs a register, %2 to 9"), {keyword, "0"}));
        return Finished(ProgramStep{.kind = kind,
                                    .reg = static_cast<uint8_t>(*reg),
                                    .text = keyword + (" " + std::to_string(*reg))},
                        2);
    }

    // STO n and the like: the prefix key and the digit key, as typed.
    // `refusal` is the message without a digit, its %1 the key, %2 `lowest`.
    std::optional<ProgramStep> WithDigit(const std::string& keyword, int lowest,
                                         const char* refusal) {
        const std::string name = Upper(keyword);
        const std::optional<int> digit = words_.size() < 2 ? std::nullopt : Digit(words_[1]);
        if (!digit || *digit < lowest) {
            return Refuse(Fill(Tr(refusal), {name, std::to_string(lowest)}));
        }
        // The key table has to hold each keyword that Read passes here, so a new prefix needs its
        // key first. "STO 3" becomes the presses of STO followed by that of 3.
        KeyPresses keys = *KeysForName(keyword);
        keys.push_back((*KeysForNumber(words_[1]))[0]);
        return Finished(ProgramStep{.kind = Kind::kKeys,
                                    .keys = std::move(keys),
                                    .text = name + " " + std::to_string(*digit)},
                        2);
    }

    std::optional<ProgramStep> Hyperbolic() {
        static constexpr const char* kFunctions[] = {"sin", "cos", "tan", "asin", "acos", "atan"};
        const std::string function = words_.size() < 2 ? "" : AsciiLower(words_[1]);
        if (std::find(std::begin(kFunctions), std::end(kFunctions), function) ==
            std::end(kFunctions)) {
            return Refuse(Tr("HYP needs SIN, COS, TAN, ASIN, ACOS or ATAN"));
        }
        KeyPresses keys = *KeysForName("hyp");
        const KeyPresses then = *KeysForName(function);
        keys.insert(keys.end(), then.begin(), then.end());
        return Finished(
            ProgramStep{
                .kind = Kind::kKeys, .keys = std::move(keys), .text = "HYP " + Upper(function)},
            2);
    }

    std::optional<ProgramStep> Single() {
        const std::string_view word = words_[0];
        // Numbers are tried before key names, so "5" becomes a kNumber step even if the key table
        // also names the digit key.
        if (std::optional<KeyPresses> keys = KeysForNumber(word); keys && LooksLikeNumber(word)) {
            // An eleventh digit is refused and not dropped, since the number entered would
            // otherwise differ from the step's text.
            if (MantissaDigits(*keys) > kMaxNumberDigits) {
                return Refuse(
                    Fill(Tr("%1 has more digits than a number keeps (ten)"), {Quoted(word)}));
            }
            return Finished(ProgramStep{
                .kind = Kind::kNumber, .keys = std::move(*keys), .text = std::string(word)});
        }
        if (std::optional<KeyPresses> keys = KeysForName(word)) {
            // Two presses mean a shift before the key, so the last one is the key itself and the
            // flag picks its shifted name. The step's text thus has the table's spelling, not the
            // typed one.
            const bool shifted = keys->size() == 2;
            std::string text(KeyTokenName(keys->back(), shifted));
            return Finished(ProgramStep{
                .kind = Kind::kKeys, .keys = std::move(*keys), .text = std::move(text)});
        }
        if (LooksLikeNumber(word)) {
            return Refuse(Fill(Tr("%1 is no number the keys enter: at most ten digits and a "
                                  "two-digit exponent"),
                               {Quoted(word)}));
        }
        return Refuse(Fill(Tr("unknown step %1"), {Quoted(text_)}));
    }

    std::string_view text_;
    std::vector<std::string_view> words_;
    std::string reason_;
};

// What is wrong with a line's bytes, or "" when they are text.
std::string LineTextFault(std::string_view line) {
    // The UTF-8 check comes first because ControlCharacter reads byte pairs that mean something
    // only in valid text.
    if (!IsUtf8(line)) return Tr("not UTF-8 text");
    if (const std::optional<char32_t> control = ControlCharacter(line)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*control));
        return Fill(Tr("a control character (%1)"), {code});
    }
    return {};
}

// GTO and XEQ to the labels they name; a label named twice and a GTO to none
// are errors.
void ResolveLabels(Program& program, std::vector<ProgramError>& errors) {
    // Maps label names to indices into program.steps, not to line numbers: blank and comment lines
    // make no step. A refused LBL line is missing here, so a GTO to it is reported as well.
    std::map<std::string, size_t, std::less<>> labels;
    for (size_t i = 0; i < program.steps.size(); ++i) {
        const ProgramStep& step = program.steps[i];
        if (step.kind != Kind::kLabel) continue;
        // emplace leaves an existing entry alone, so the first label wins and `at` gives its line
        // for the message.
        const auto [at, added] = labels.emplace(step.name, i);
        if (!added) {
            errors.push_back({step.line, Fill(Tr("label %1 is already on line %2"),
                                              {Quoted(step.name),
                                               std::to_string(program.steps[at->second].line)})});
        }
    }
    for (ProgramStep& step : program.steps) {
        if (step.kind != Kind::kGoto && step.kind != Kind::kExecute) continue;
        // Only GTO must find its label here: an XEQ without one keeps kNoTarget and means another
        // program.
        const auto at = labels.find(step.name);
        if (at != labels.end()) {
            step.target = at->second;
        } else if (step.kind == Kind::kGoto) {
            errors.push_back({step.line, Fill(Tr("GTO %1: no such label"), {Quoted(step.name)})});
        }
    }
}

}  // namespace

ProgramReadResult ReadProgram(std::string name, std::string_view text) {
    Program program;
    program.name = std::move(name);
    program.endsWithNewline = text.ends_with('\n');
    std::vector<ProgramError> errors;

    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        // A last line without '\n' runs to the end, and `at` then passes text.size() and ends the
        // loop; a final '\n' opens no further empty line.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        // Stored before anything is stripped, so that a '\r' and a byte order mark survive. As
        // each line is stored, blank or faulty, the size is the one-based line number.
        program.sourceLines.emplace_back(raw);
        const size_t line = program.sourceLines.size();

        std::string_view content = raw;
        // This comes before the control check, which would refuse the '\r' of a CRLF line.
        if (content.ends_with('\r')) content.remove_suffix(1);
        if (line == 1 && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
        if (std::string fault = LineTextFault(content); !fault.empty()) {
            errors.push_back({line, std::move(fault)});
            continue;
        }
        const std::string_view stepText = StepPart(content);
        if (stepText.empty()) continue;
        StepReader reader(stepText);
        if (std::optional<ProgramStep> step = reader.Read()) {
            step->line = line;
            program.steps.push_back(std::move(*step));
        } else {
            errors.push_back({line, reader.Reason()});
        }
    }
    ResolveLabels(program, errors);

    ProgramReadResult result;
    // ResolveLabels adds its errors after those of the lines, so sorting puts them in text order;
    // being stable, it keeps the order of errors on the same line.
    std::stable_sort(errors.begin(), errors.end(),
                     [](const ProgramError& a, const ProgramError& b) { return a.line < b.line; });
    result.errors = std::move(errors);
    if (result.errors.empty()) result.program = std::move(program);
    return result;
}

std::string ProgramErrorText(const ProgramError& error) {
    return Fill(Tr("line %1: %2"), {std::to_string(error.line), error.reason});
}

}  // namespace rpn
