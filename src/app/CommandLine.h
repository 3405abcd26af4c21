#pragma once

#include <QString>
#include <QStringList>

// What the command tail asks the program to do. The tail is compared whole
// and exactly: "/ABOUT", "/about " or "/link /about" are not switches.
enum class EntryAction {
    StartMenuShortcut, // "/link"
    DesktopShortcut,   // "/linkdesk"
    OldCredit,         // "/vesk"
    About,             // "/about"
    PrivateStart,      // "--private": the normal start, with pages that keep nothing
    normalStart,       // anything else, the empty tail included
};

// The switch that starts a private run.
inline constexpr auto PrivateSwitch = "--private";

// The text after the program's name: its arguments joined by single blanks.
QString commandTail(int argc, const char *const *argv);
EntryAction entryActionFor(const QString &tail);

// The whole command line: a switch, a request for help or the version, or
// the normal start with the addresses to open. Every argument that is not a
// switch or an option is an address; an existing local path, relative to
// `workingFolder` included, becomes an absolute one, so that the running
// program a later start hands it to finds the same file. "--" ends the
// options, and what follows "--webEngineArgs" belongs to the web engine.
struct CommandLine {
    enum class Kind { Switch, Help, Version, UnknownOption, Start };
    Kind kind = Kind::Start;
    EntryAction action = EntryAction::normalStart; // for Kind::Switch
    QStringList addresses;                         // for Kind::Start
    QString unknownOption;                         // for Kind::UnknownOption
    // "--private", alone or with addresses: pages that keep nothing.
    bool privateRun = false;
};
// `arguments` without the program's name.
CommandLine readCommandLine(const QStringList &arguments, const QString &workingFolder);
// The arguments of argv, without the program's name.
QStringList commandArguments(int argc, const char *const *argv);

// The texts "--help" and "--version" print, and the line for an unknown option.
QString helpText();
QString versionText();
QString unknownOptionText(const QString &option);
