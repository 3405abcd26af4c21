#pragma once

#include <QString>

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
