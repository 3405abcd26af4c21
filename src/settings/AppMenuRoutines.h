#pragma once

#include <QChar>
#include <QDateTime>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QString>

// The app menu strip's logic, apart from its widgets: the clock and uptime
// texts, where its pieces go, and the shortcut and migration work.

// "Today is : " and the time as "hh:mm:ss AM dd/mm/yyyy" on the 12-hour
// clock, with the locale's time and date separators in place of ":" and "/".
QString clockText(const QDateTime &now, const QLocale &locale = QLocale());
// The first separator in the locale's short time and date forms; ":" and
// "/" when a form has none.
QChar timeSeparator(const QLocale &locale);
QChar dateSeparator(const QLocale &locale);

// "1 Day 1 Hour 1 Minute 1 Second", "0 Days 2 Hours ...": the time from the
// boot moment to now, the boot moment read from its 14-character local
// stamp; "Failed to retrieve boot time." when the boot time is unknown.
QString uptimeText(const QDateTime &bootTime, const QDateTime &now);

// Where the strip's pieces go, in 1/1440 inch, for a strip `width` wide.
// Flipped, the menu icon and the flip icon change sides.
struct AppMenuStripLayout {
    QRect canvas;
    QRect label;
    QRect menuIcon;
    QRect flipIcon;
    QPoint title;
};
AppMenuStripLayout appMenuStripLayout(int width, bool flipped);

// The folders the strip works with, and the program it places there.
struct AppMenuPlaces {
    QString startMenu;     // "On Start Menu"
    QString byProduct;     // "On Start Menu (By Product)": the maker's product folder in the menu
    QString desktop;       // "On Desktop"
    QString migration;     // the sibling product's application folder, with its final "/"
    QString executable;    // the running program
    QString programFolder; // the program's own files; the shortcuts' working folder
};
// The shell folders of this session, the running program and `programFolder`.
AppMenuPlaces defaultAppMenuPlaces(const QString &programFolder);
// The product folder name inside the maker's menu folder for a trademark
// code; empty for a code the maker does not list.
QString appMenuFamilyFolder(const QString &trademarkCode);

// Whether `folder` holds the program's shortcut.
bool holdsProgramShortcut(const QString &folder);
// Removes the old internet shortcuts named after the program, then removes
// the program's shortcut when the folder holds it and writes it otherwise
// (making a missing folder when `makeFolder`). Answers whether the folder
// holds it afterwards; failures only show in that answer.
bool toggleProgramShortcut(const QString &folder, const AppMenuPlaces &places, bool makeFolder);

// Whether the program runs from the migration folder already.
bool runsFromMigrationFolder(const AppMenuPlaces &places);

// Copies the program into the migration folder, making the folders on the
// way, so that the copy keeps its run bit and a copy there before is
// replaced. `copy` is the copy's path; on failure `why` says what went wrong
// and nothing was left half-written under the copy's name.
struct MigrationResult {
    bool copied = false;
    QString copy;
    QString why;
};
MigrationResult migrateProgram(const AppMenuPlaces &places);
