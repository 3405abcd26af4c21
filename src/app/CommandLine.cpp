/*
 * Turns the program's arguments into one decision: a switch, help, version, an unknown option, or
 * a start with addresses. The joined arguments are first compared whole with the switches; only
 * when none matches are they read one by one, first for help and version, then for options and
 * addresses. Nothing is opened or printed here: the functions return values and texts for the
 * caller to act on. Apart from looking up whether a named file exists, the result depends on the
 * arguments and the working folder alone.
 */
#include "app/CommandLine.h"

#include "store/Identity.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Matters only when several arguments are given, as a lone switch is settled before this list is
// used. "--private" is not in it because it changes the run and has its own test.
const QStringList Switches = {QStringLiteral("/link"), QStringLiteral("/linkdesk"), QStringLiteral("/vesk"),
                              QStringLiteral("/about")};
const QString EndOfOptions = QStringLiteral("--");
// Qt WebEngine hands whatever follows this to its engine.
const QString EngineArguments = QStringLiteral("--webEngineArgs");

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString &argument)
{
    return argument == QLatin1String("--version");
}

// A local file or folder is written out whole, as the address box reads a
// path from the root; a name with a colon in it ("report:v2.html") is the
// file when one of that name is here. Else a name with a scheme ("https:",
// "file:", "about:") is an address as it stands, and so is anything that
// names no file here.
QString addressFor(const QString &argument, const QString &workingFolder)
{
    if (argument.isEmpty() || QDir::isAbsolutePath(argument))
        return argument;
    // Resolved against the folder passed in, not the process's current one: "../a.html" from
    // "/home/u/docs" becomes "/home/u/a.html" if that file exists.
    const QFileInfo file(QDir(workingFolder), argument);
    if (file.exists())
        return QDir::cleanPath(file.absoluteFilePath());
    return argument;
}

} // namespace

QStringList commandArguments(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

QString commandTail(int argc, const char *const *argv)
{
    // Joining loses the borders between arguments: "a b" as one argument and "a", "b" as two give
    // the same tail.
    return commandArguments(argc, argv).join(QLatin1Char(' '));
}

EntryAction entryActionFor(const QString &tail)
{
    if (tail == QLatin1String("/link"))
        return EntryAction::StartMenuShortcut;
    if (tail == QLatin1String("/linkdesk"))
        return EntryAction::DesktopShortcut;
    if (tail.isEmpty())
        return EntryAction::normalStart;
    if (tail == QLatin1String("/vesk"))
        return EntryAction::OldCredit;
    if (tail == QLatin1String("/about"))
        return EntryAction::About;
    // Matches only when "--private" stands alone. With an address beside it the tail is a normal
    // start, and readCommandLine() finds the option itself.
    if (tail == QLatin1String(PrivateSwitch))
        return EntryAction::PrivateStart;
    return EntryAction::normalStart;
}

CommandLine readCommandLine(const QStringList &arguments, const QString &workingFolder)
{
    CommandLine line;
    line.action = entryActionFor(arguments.join(QLatin1Char(' ')));
    if (line.action != EntryAction::normalStart) {
        line.kind = CommandLine::Kind::Switch;
        // A lone "--private" leaves here as Kind::Switch, while "--private page.html" goes on and
        // ends as Kind::Start. privateRun is true in both cases, so test that rather than the
        // action.
        line.privateRun = line.action == EntryAction::PrivateStart;
        return line;
    }

    // The options part: up to "--" or the engine's own arguments.
    qsizetype end = arguments.size();
    // Whichever marker comes first ends the part searched for help and version: in "-- --help" the
    // second argument is an address.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == EndOfOptions || arguments[i] == EngineArguments) {
            end = i;
            break;
        }
    }
    // Help and version answer whatever else is given.
    for (qsizetype i = 0; i < end; ++i) {
        if (isHelp(arguments[i])) {
            line.kind = CommandLine::Kind::Help;
            return line;
        }
    }
    // A second pass, so that help wins in either order: "--version --help" gives Help.
    for (qsizetype i = 0; i < end; ++i) {
        if (isVersion(arguments[i])) {
            line.kind = CommandLine::Kind::Version;
            return line;
        }
    }

    bool optionsEnded = false;
    for (const QString &argument : arguments) {
        // After "--" this name is an argument like others, so "-- --webEngineArgs" yields an
        // address.
        if (argument == EngineArguments && !optionsEnded)
            break;
        if (argument == EndOfOptions && !optionsEnded) {
            optionsEnded = true;
            continue;
        }
        // Two switches together start the browser: neither is an address.
        if (!optionsEnded && Switches.contains(argument))
            continue;
        if (!optionsEnded && argument == QLatin1String(PrivateSwitch)) {
            line.privateRun = true;
            continue;
        }
        // A single "-" is too short to be an option and is taken as an address.
        if (!optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            line.kind = CommandLine::Kind::UnknownOption;
            line.unknownOption = argument;
            // One unknown option cancels the whole start: "page.html -x" returns no addresses,
            // though the first had already been collected.
            line.addresses.clear();
            return line;
        }
        // Blank arguments are dropped even after "--", so they never count as addresses.
        if (argument.trimmed().isEmpty())
            continue;
        line.addresses.append(addressFor(argument, workingFolder));
    }
    return line;
}

QString helpText()
{
    const QString exe = QString::fromUtf8(Identity::ExeName);
    return QStringLiteral(
               "Usage: %1 [--private] [ADDRESS...]\n"
               "       %1 /link | /linkdesk | /about | /vesk\n"
               "       %1 --help | --version\n"
               "\n"
               "%2.\n"
               "\n"
               "Opens each ADDRESS, a web address or a local file, in a browser window of\n"
               "its own; without one, the home page. When %3 already runs, the\n"
               "addresses open in the running program and this start ends at once.\n"
               "\n"
               "  /link       put the program in the menu, then end\n"
               "  /linkdesk   put the program's shortcut on the desktop, then end\n"
               "  /about      show the about window alone\n"
               "  /vesk       show the old credit window alone\n"
               "  --private   open a private browser of its own: its pages keep no\n"
               "              cookies, site data, cache or history once it ends\n"
               "  --help      show this text, then end\n"
               "  --version   show the version, then end\n"
               "  --          take every argument after it as an address\n"
               "\n"
               "Settings are kept in $BRINDLEMAR_REGISTRY, else\n"
               "~/.config/brindlemar/registry.sqlite3; history and favourites in\n"
               "$BRINDLEMAR_HOME, else ~/.local/share/brindlemar. See %1(1).\n")
        .arg(exe, QString::fromUtf8(Identity::Comments), QString::fromUtf8(Identity::ProductName));
}

QString versionText()
{
    return QStringLiteral("%1 version %2\n").arg(QString::fromUtf8(Identity::ProductName), Identity::versionText());
}

QString unknownOptionText(const QString &option)
{
    const QString exe = QString::fromUtf8(Identity::ExeName);
    // The arg() call with several values fills the markers in one pass, so a "%1" typed inside the
    // option is printed as it was typed.
    return QStringLiteral("%1: unknown option \"%2\"; \"%1 --help\" lists the options. An address that\n"
                          "starts with \"-\" is given after \"--\".\n")
        .arg(exe, option);
}
