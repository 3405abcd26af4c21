#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// How the web view reads addresses and names pages.
namespace WebAddress {

// The address to load for `text` as a browser's address field reads it.
// Blank text shows an empty page; text that reads as no address at all
// gives nothing.
std::optional<QUrl> urlForText(const QString &text);

// The page's own title, or its address when it has none. The engine puts a
// form of the address in the title of an untitled page; that counts as none.
QString locationName(const QString &title, const QUrl &url);

} // namespace WebAddress
