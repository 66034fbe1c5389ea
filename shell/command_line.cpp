#include "shell/command_line.h"

#include <cstdio>

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace rpn::shell {
namespace {

constexpr const char* kHelpText =
    "Usage: rpn [OPTIONS] [FILE]\n"
    "Scientific calculator in Reverse Polish Notation.\n"
    "\n"
    "  FILE           start from this state file (*.rpn) instead of the state\n"
    "                 of the last run\n"
    "  -h, --help     show this help and exit\n"
    "  -v, --version  show the version and exit\n"
    "  --             end of the options: a FILE beginning with - may follow\n"
    "\n"
    "Exit status: 0 done, 1 the window could not be made, 2 bad usage.\n";

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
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
        result.text = QString::fromLatin1(kHelpText);
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::kVersion;
        result.text = QStringLiteral("rpn " RPN_VERSION "\n");
    } else if (!parsed) {
        result.action = CommandLine::Action::kUsageError;
        result.text = QStringLiteral("rpn: %1 (rpn --help shows the usage)\n")
                          .arg(parser.errorText().section(QLatin1Char('\n'), 0, 0));
    } else if (parser.positionalArguments().size() > 1) {
        result.action = CommandLine::Action::kUsageError;
        result.text =
            QStringLiteral("rpn: more than one file given (rpn --help shows the usage)\n");
    } else if (!parser.positionalArguments().isEmpty()) {
        result.stateFile = parser.positionalArguments().first();
    }
    return result;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Qt's own options are still among the arguments and may count as
    // unknown here; only help and version are taken from this parse.
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (commandLine.action != CommandLine::Action::kHelp &&
        commandLine.action != CommandLine::Action::kVersion) {
        return std::nullopt;
    }
    const QByteArray text = commandLine.text.toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
    return 0;
}

}  // namespace rpn::shell
