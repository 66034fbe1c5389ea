#include "shell/command_line.h"

#include <cstdio>
#include <string_view>

#include <QCommandLineOption>
#include <QCommandLineParser>

#include "shell/framework/qt_text.h"

namespace rpn::shell {
namespace {

constexpr const char* kHelpText =
    N_("Usage: rpn [OPTIONS] [FILE]\n"
       "Scientific calculator in Reverse Polish Notation.\n"
       "\n"
       "  FILE           start from this state file (*.rpn) instead of the state\n"
       "                 of the last run\n"
       "  -h, --help     show this help and exit\n"
       "  -v, --version  show the version and exit\n"
       "  --             end of the options: a FILE beginning with - may follow\n"
       "\n"
       "Exit status: 0 done, 1 the window could not be made, 2 bad usage.\n");

QStringList RawArguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

void Print(const QString& text, FILE* stream) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words (-style, -stylesheet, -reverse);
    // read as bundles of letters they would hold -h or -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A state file."),
                                 QStringLiteral("[FILE]"));
    const bool parsed = parser.parse(arguments);

    CommandLine result;
    if (parser.isSet(help)) {
        result.action = CommandLine::Action::kHelp;
        result.text = QTr(kHelpText);
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::kVersion;
        result.text = QStringLiteral("rpn " RPN_VERSION "\n");
    } else if (!parsed) {
        result.action = CommandLine::Action::kUsageError;
        result.text = QStringLiteral("rpn: ") +
                      QTr("%1 (rpn --help shows the usage)")
                          .arg(parser.errorText().section(QLatin1Char('\n'), 0, 0)) +
                      QLatin1Char('\n');
    } else if (parser.positionalArguments().size() > 1) {
        result.action = CommandLine::Action::kUsageError;
        result.text = QStringLiteral("rpn: ") +
                      QTr("more than one file given (rpn --help shows the usage)") +
                      QLatin1Char('\n');
    } else if (!parser.positionalArguments().isEmpty()) {
        result.stateFile = parser.positionalArguments().first();
    }
    return result;
}

std::optional<QByteArray> StateFileBytes(const QList<QByteArray>& arguments) {
    // Every option but help and version is bad usage, so what is left of a
    // line that runs is at most one "--" and the file.
    bool endOfOptions = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!endOfOptions && arguments.at(i) == "--") {
            endOfOptions = true;
            continue;
        }
        return arguments.at(i);
    }
    return std::nullopt;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv) {
    // Qt's own options are still among the arguments and may count as
    // unknown here; only help and version are taken from this parse.
    const CommandLine commandLine = ParseCommandLine(RawArguments(argc, argv));
    if (commandLine.action != CommandLine::Action::kHelp &&
        commandLine.action != CommandLine::Action::kVersion) {
        return std::nullopt;
    }
    Print(commandLine.text, stdout);
    return 0;
}

std::optional<int> AnswerWithoutDisplay(int argc, char** argv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!qEnvironmentVariableIsEmpty(name)) return std::nullopt;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        if (argument == "-platform" || argument == "--platform") return std::nullopt;
    }
    // A single-dash word may be one of Qt's options, and what follows it its
    // value: only a line without them is judged here. Without a display Qt
    // could not have taken them anyway.
    bool qtOptions = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--") break;
        qtOptions = qtOptions || (argument.size() > 2 && argument[0] == '-' && argument[1] != '-');
    }
    const CommandLine commandLine = ParseCommandLine(RawArguments(argc, argv));
    if (!qtOptions && commandLine.action == CommandLine::Action::kUsageError) {
        Print(commandLine.text, stderr);
        return kUsageErrorStatus;
    }
    Print(QStringLiteral("rpn: ") +
              QTr("no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                  "set); rpn-cli runs the calculator in a terminal") +
              QLatin1Char('\n'),
          stderr);
    return kNoDisplayStatus;
}

}  // namespace rpn::shell
