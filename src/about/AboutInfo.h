#pragma once

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

// What the about window knows of the program: its version record and where
// its executable lies.
struct VersionRecord {
    QString productName;
    QString fileDescription;
    QString comments;
    QString companyName;
    QString copyright;
    QString trademarks;
    int major = 0;
    int minor = 0;
    int revision = 0;
    QString executablePath;
    // The Qt and the web engine it runs on, so that a user can tell them.
    QString qtVersion;
    QString webEngineVersion;
    QString chromiumVersion;
};

// The running program's record.
VersionRecord programVersionRecord();

// The text a named label of the about window gets when the window loads.
struct LabelText {
    const char *name;
    QString text;
};
QList<LabelText> aboutLabelTexts(const VersionRecord &record, const QLocale &locale);

// "About " and the product name.
QString aboutCaption(const VersionRecord &record);
// "Version " and major.minor.revision.
QString versionLine(const VersionRecord &record);
// "Qt 6.8.2, Qt WebEngine 6.8.2 (Chromium 122.0.6261.171)"; a version the
// engine did not give is left out.
QString engineLine(const VersionRecord &record);

// What the account picture says of the user.
QString administratorText(bool administrator);

// Every "&" doubled, so that a label that reads "&" as a mnemonic shows it.
QString doubledAmpersands(const QString &text);

// A day written with digits as the locale writes its short dates: its
// numbers read with the day and the month in the locale's order and the
// four-digit year last. Invalid when the text does not hold such a day.
QDate readShortDate(const QString &text, const QLocale &locale);
// The build date in the locale's long date format, then the date as the
// maker wrote it in brackets: "Friday, 5 June 2026 (05/06/2026)".
QString buildDateText(const QLocale &locale);

// The folder part of a path: up to and including its last "/"; empty when
// it has none.
QString folderPart(const QString &path);

// The terms page's text: each section a heading line, a line of 61 "=" and
// its paragraphs, an empty line between paragraphs and between sections.
QString termsText();
