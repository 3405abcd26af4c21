#pragma once

#include <QString>

// The name a page's source is saved under in the program's folder:
// "(" + the page title + ").html". A title comes from the network, so it
// is made a plain file name first: characters that separate folders or
// that file systems and shells take specially become "_", and the name
// is cut to what a file name may hold. A title with nothing usable left
// gives "(page).html".
namespace SourceFileName {

inline constexpr int LongestName = 255; // bytes of UTF-8, "(" and ").html" included
inline constexpr auto Prefix = "(";
inline constexpr auto Suffix = ").html";
inline constexpr auto NoTitle = "page";

QString forTitle(const QString &title);

} // namespace SourceFileName
