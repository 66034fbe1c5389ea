#include "persistence/state_file.h"

#include <sys/stat.h>

#include <cctype>
#include <string>

#include "persistence/archive.h"
#include "persistence/file_bytes.h"
#include "persistence/keyable_values.h"
#include "engine/translation.h"

namespace rpn {

namespace {

// Far beyond any state file the calculator writes (a few hundred bytes), and
// small enough that a device or a huge file cannot exhaust memory.
constexpr size_t kMaxStateFileBytes = 16u << 20;

constexpr const char* kStorageRegisterNames[10] = {"RegS0", "RegS1", "RegS2", "RegS3", "RegS4",
                                                   "RegS5", "RegS6", "RegS7", "RegS8", "RegS9"};

// The 33 fields in file order, handed to a visitor with Flag, String, Number
// and Integer members. Encoder and decoder share this one list, so they cannot
// disagree about the order.
template <class Calc, class Visitor>
void VisitFields(Calc& calc, Visitor& visit) {
    visit.Flag("bAudibleClicks", calc.bAudibleClicks);
    visit.Flag("DecimalMode", calc.DecimalMode);
    visit.Flag("EntryMode", calc.EntryMode);
    visit.Flag("ExpoMode", calc.ExpoMode);
    visit.Flag("FunctionMode", calc.FunctionMode);
    visit.Flag("HelpMode", calc.HelpMode);
    visit.Flag("AutoLift", calc.AutoLift);
    visit.String("Integer", calc.Integer);
    visit.String("Fraction", calc.Fraction);
    visit.String("Exponent", calc.Exponent);
    visit.String("IntegerSign", calc.IntegerSign);
    visit.String("ExponentSign", calc.ExponentSign);
    visit.Number("RegX", calc.RegX);
    visit.Number("RegY", calc.RegY);
    visit.Number("RegZ", calc.RegZ);
    visit.Number("RegT", calc.RegT);
    for (size_t i = 0; i < calc.RegS.size(); ++i)
        visit.Number(kStorageRegisterNames[i], calc.RegS[i]);
    visit.String("DisplayMode", calc.DisplayMode);
    visit.Integer("DisplayPrecision", calc.DisplayPrecision);
    visit.String("SuperMode", calc.SuperMode);
    visit.String("AngleMode", calc.AngleMode);
    visit.Integer("DecimalLocation", calc.DecimalLocation);
    visit.Number("RegLstX", calc.RegLstX);
    visit.Integer("Brightness", calc.Brightness);
}

class FieldEncoder {
public:
    void Flag(const char*, bool value) { out_.WriteUint16(value ? 1 : 0); }
    void String(const char*, const Text& value) { out_.WriteString(value); }
    void Number(const char*, double value) { out_.WriteDouble(value); }
    void Integer(const char*, int32_t value) { out_.WriteInt32(value); }
    std::vector<uint8_t> TakeBytes() { return out_.TakeBytes(); }

private:
    ArchiveWriter out_;
};

// Reads field after field until one fails; the fields after it are skipped.
class FieldDecoder {
public:
    FieldDecoder(const uint8_t* data, size_t size) : in_(data, size), size_(size) {}

    // A flag is written as 0 or 1; any other value is not a flag of ours.
    void Flag(const char* name, bool& field) {
        uint16_t value = 0;
        if (!Read(name, [&] { return in_.ReadUint16(value); })) return;
        if (IsKeyableFlag(value)) {
            field = value != 0;
        } else {
            reason_ = Fill(Tr("field %1 (%2) holds %3, not 0 or 1"),
                           {std::to_string(fieldNumber_), name, std::to_string(value)});
            foreign_ = true;
        }
    }
    void String(const char* name, Text& field) {
        Read(name, [&] { return in_.ReadString(field); });
    }
    void Number(const char* name, double& field) {
        Read(name, [&] { return in_.ReadDouble(field); });
    }
    void Integer(const char* name, int32_t& field) {
        Read(name, [&] { return in_.ReadInt32(field); });
    }

    bool Failed() const { return !reason_.empty(); }
    // The failure was a value no writer of ours makes, not a short file.
    bool Foreign() const { return foreign_; }
    const std::string& Reason() const { return reason_; }
    size_t Remaining() const { return in_.Remaining(); }

private:
    template <class ReadValue>
    bool Read(const char* name, ReadValue read) {
        ++fieldNumber_;
        if (Failed()) return false;
        const size_t start = in_.Position();
        const ReadStatus status = read();
        if (status == ReadStatus::kOk) return true;

        const std::string number = std::to_string(fieldNumber_);
        if (size_ == 0) {
            reason_ = Tr("the file is empty");
        } else if (status == ReadStatus::kLengthPastEnd) {
            reason_ = Fill(Tr("the length of field %1 (%2) runs past the end of the file"),
                           {number, name});
        } else if (start == size_) {
            reason_ = Fill(Tr("the file ends before field %1 (%2)"), {number, name});
        } else {
            reason_ = Fill(Tr("the file ends inside field %1 (%2)"), {number, name});
        }
        return false;
    }

    ArchiveReader in_;
    size_t size_;
    int fieldNumber_ = 0;
    std::string reason_;
    bool foreign_ = false;
};

// What every file not written by this calculator is called (a text, a
// picture, a program, a state file with a value no key makes).
constexpr const char* kForeignFile = N_("not a state file of this calculator");

FileResult Failure(std::string reason, std::string words) {
    return FileResult{false, std::move(reason), std::move(words)};
}

// The reason leads with the same words as the message box, so that rpn-cli,
// which prints the reason, says it in the same terms.
FileResult ForeignFile(const std::string& detail) {
    return Failure(Fill(Tr("%1 (%2)"), {Tr(kForeignFile), detail}),
                   Tr("is not a state file of this calculator"));
}

// Whether the bytes could begin a state file: every writer stores the seven
// flags as 16-bit 0 or 1, so a text or a picture shows itself in its first
// bytes. A file that passes is taken as a state file that was cut short.
bool BeginsLikeStateFile(const uint8_t* data, size_t size) {
    constexpr size_t kFlagBytes = 14;
    for (size_t i = 0; i < size && i < kFlagBytes; ++i) {
        if (data[i] > (i % 2 == 0 ? 1 : 0)) return false;
    }
    return true;
}

// The system's sentence at the end of a reason ("...: Permission denied"),
// as words inside a sentence.
std::string SystemWords(const std::string& reason) {
    const size_t colon = reason.rfind(": ");
    std::string words = colon == std::string::npos ? reason : reason.substr(colon + 2);
    if (!words.empty())
        words[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(words[0])));
    return words;
}

// What stands at `path` when it is not a file to read or replace; "" for a
// regular file or nothing.
std::string KindWords(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
    if (S_ISDIR(info.st_mode)) return Tr("a folder");
    if (S_ISFIFO(info.st_mode)) return Tr("a named pipe");
    return Tr("a device or another special file");
}

std::string LoadWords(const std::string& path, const FileBytes& file) {
    if (file.missing) return Tr("was not found");
    if (const std::string kind = KindWords(path); !kind.empty())
        return Fill(Tr("is %1, not a state file"), {kind});
    return Fill(Tr("could not be read (%1)"), {SystemWords(file.reason)});
}

}  // namespace

std::vector<uint8_t> EncodeStateFile(const Calculator& calc) {
    FieldEncoder encoder;
    VisitFields(calc, encoder);
    return encoder.TakeBytes();
}

FileResult DecodeStateFile(const uint8_t* data, size_t size, Calculator& calc) {
    // Decoded into a copy and taken over only when every field was read and
    // holds what keys and menus can make, so a damaged or foreign file never
    // leaves a half-loaded state.
    Calculator decoded = calc;
    FieldDecoder decoder(data, size);
    VisitFields(decoded, decoder);
    if (decoder.Failed()) {
        if (size == 0) return Failure(decoder.Reason(), Tr("is empty"));
        if (!decoder.Foreign() && BeginsLikeStateFile(data, size))
            return Failure(decoder.Reason(), Tr("is damaged (it ends too early)"));
        return ForeignFile(decoder.Reason());
    }
    if (decoder.Remaining() != 0)
        return ForeignFile(
            Fill(Tr("%1 bytes follow the last field"), {std::to_string(decoder.Remaining())}));
    if (const char* field = FirstUnkeyableField(decoded))
        return ForeignFile(
            Fill(Tr("the %1 field holds a value the calculator never makes"), {field}));
    decoded.KeepKeyableTexts();
    calc = decoded;
    return FileResult{};
}

FileResult LoadStateFile(const std::string& path, Calculator& calc) {
    const FileBytes file = ReadFileBytes(path, kMaxStateFileBytes);
    if (!file.ok) return Failure(path + ": " + file.reason, LoadWords(path, file));

    FileResult result = DecodeStateFile(file.bytes.data(), file.bytes.size(), calc);
    if (!result) {
        std::string reason = path + ": " + result.reason;
        if (file.cutShort) {
            reason = Fill(Tr("%1 (only its first 16 MiB are read)"), {reason});
            result.words = Tr("is too large to be a state file");
        }
        return Failure(std::move(reason), std::move(result.words));
    }
    calc.UpdateDisplay();
    return result;
}

FileResult SaveStateFile(const std::string& path, const Calculator& calc) {
    const std::vector<uint8_t> bytes = EncodeStateFile(calc);
    const std::string reason = ReplaceFileContents(path, bytes);
    if (!reason.empty()) {
        const std::string kind = KindWords(path);
        return Failure(path + ": " + reason,
                       kind.empty() ? Fill(Tr("could not be saved (%1)"), {SystemWords(reason)})
                                    : Fill(Tr("could not be saved (it is %1)"), {kind}));
    }
    return FileResult{};
}

}  // namespace rpn
