#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reading the update server's reply and comparing versions: no state, no
// platform. The reply carries fields "version=", "patch=" and "download=",
// each value ended by "&".

// One field of the reply: the text between the last occurrence of
// `DataToSplit` and the "&" after it. Kept exactly as the program has always
// read replies: the pieces around every occurrence of the key are taken in
// order and each piece holding an "&" sets the result to its text before
// that "&". So a missing key gives the reply's text before its first "&"
// (empty without one), and a last value without its "&" gives what the
// piece before it gave.
QString splitDataUpdater(const QString &SourceData, const QString &DataToSplit);

// The reply body as text; empty when it is not text (not UTF-8, or holding
// a NUL byte), which the comparison then ignores like a failed request.
QString replyText(const QByteArray &body);

// The current version number: the decimal digits of major, minor and
// revision one after another, 881068 for 8.8.1068 (8.10.5 gives 8105).
QString currentVersionText(int major, int minor, int revision);
QString currentVersionText(); // of this program

// The whole number not above the decimal number in `text` (spaces around it
// allowed); none when the text is not a decimal number.
std::optional<double> versionNumber(const QString &text);

// The update prompt's text when the reply offers a newer version, the three
// lines joined by CR LF; none when the reply lacks "version", when either
// version text is not a number, or when the server's is not greater.
std::optional<QString> updatePromptText(const QString &reply, const QString &serverVersion,
                                        const QString &currentVersion);
