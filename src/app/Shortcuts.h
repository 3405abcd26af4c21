#pragma once

#include <QString>

// The program's shortcuts in the menu ("/link") and on the desktop
// ("/linkdesk"). Both ignore every failure: nothing is reported.

// The product-family folder for a trademark code ("BRNDL8"); empty for a
// code the maker does not list.
QString productFamilyFolder(const QString &trademarkCode);
// The code after the colon of the version record's trademark text.
QString trademarkCode();

// Creates the folder when missing (one level). Failures are ignored.
void ensureFolder(const QString &path);
// Writes "Brindlemar 8.desktop" into `folder`, replacing an earlier one.
// `programFolder` is the working folder; the icon is copied there.
void createProgramShortcut(const QString &folder, const QString &programFolder,
                           const QString &executable);

void createStartMenuShortcut(const QString &programFolder, const QString &executable);
void createDesktopShortcut(const QString &programFolder, const QString &executable);
