#pragma once

#include <QString>

// The program's version record: every place that shows or writes the
// program's name, version or maker reads it from here.
namespace Identity {

inline constexpr auto ProductName = "Brindlemar 8";
inline constexpr auto Title = "Brindlemar 8";
inline constexpr auto FileDescription = "Brindlemar 8 Internet Web Browser";
inline constexpr auto Comments = "Brindlemar 8 Internet Web Browser";
inline constexpr auto CompanyName = "Tallowmere";
inline constexpr auto LegalCopyright = "Copyright (C) Tallowmere. All rights reserved.";
// Brand, colon, product code: the shortcut code reads the code after the colon.
inline constexpr auto LegalTrademarks = "Tallowmere:BRNDL8";
inline constexpr auto ExeName = "brindlemar";
// The installed desktop entry's id (packaging/<id>.desktop), which lets the
// desktop tie the program's windows to its menu entry and icon.
inline constexpr auto DesktopId = "org.tallowmere.brindlemar";
inline constexpr int Major = 8;
inline constexpr int Minor = 8;
inline constexpr int Revision = 1068;

QString versionText(); // "8.8.1068"

} // namespace Identity
