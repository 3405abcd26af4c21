#pragma once

#include <QString>

// Writes "UPDATE.CFG" in the program's folder for the external updater,
// after removing "TRUB.EXE", "UPDATER.EXE" and any former "UPDATE.CFG":
// two CR LF lines, "source|exe.EXE" and the HTTPS download folder + "exe.EXE|exe.EXE".
// False when the file could not be written completely.
bool writeUpdateConfig(const QString &programFolder, const QString &source, const QString &exe);
