#include "app/information_options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/program_identity.h"

namespace qm::app {

namespace {

constexpr std::string_view HelpNames[] = {"-h", "--help"};
constexpr std::string_view VersionNames[] = {"-v", "--version"};

// Whether an argument before "--" is one of the names. Qt's own options (-platform xcb, ...) are
// still in argv here, so only these names are looked for.
bool Asks(int argc, char** argv, const auto& names) {
    for (int i = 1; i < argc && std::string_view(argv[i]) != "--"; ++i)
        if (std::ranges::find(names, std::string_view(argv[i])) != std::end(names)) return true;
    return false;
}

}  // namespace

std::optional<int> AnswerInformationOptions(int argc, char** argv) {
    const bool help = Asks(argc, argv, HelpNames);
    if (!help && !Asks(argc, argv, VersionNames)) return std::nullopt;
    QCoreApplication app(argc, argv);  // no display: the parser's help names the program
    SetProgramIdentity();
    if (!help) {
        std::printf("quillmark %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Quillmark draws and edits ZX Spectrum screen pictures: 6912-byte screens (.scr),\n"
        "GigaScreen (.gsc, .lce), IFLI (.icr) and FlashColor (.fcr) pictures, and the screens\n"
        "of tapes, snapshots and TR-DOS disks."));
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and exit.")});
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("A picture to open, in the mode its extension names."),
        QStringLiteral("[FILE]"));
    std::fputs(qPrintable(parser.helpText()), stdout);
    return 0;
}

}  // namespace qm::app
