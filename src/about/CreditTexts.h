/*
 * Supplies the credit window's wording as UTF-8 literals, which CreditWindow.cpp converts and
 * places. Some names, such as InfoHeading and CloseButton, also exist in AboutTexts, so using both
 * namespaces in one file would make them ambiguous.
 */
#pragma once

// What the credit window shows.
namespace CreditTexts {

inline constexpr auto CaptionSuffix = " - Credit Builder";
inline constexpr auto HeaderCaption = "Credit";

inline constexpr auto FunctionHeading = "Brindlemar Special Function";
// Each element becomes one line of a single label that does not wrap. The label's height is fixed
// in CreditWindow.cpp, so an added line needs more room there.
inline constexpr const char *FunctionLines[] = {
    "+ Automatic Internet speed: more connections per server, larger socket buffers",
    "+ Popup killer that closes unwanted popup windows by itself",
    "+ Add-on toolbars disabled: pages cannot add bars of their own",
    "+ One window per page, or MDI mode with every page in one frame",
    "+ Page translation in one step, and search through any search site",
    "+ Page source grabbing: view, copy and save the markup of a page",
    "+ Page snapshots, saved as pictures in the Photo folder",
    "+ Runs on low memory: no add-ons, no services, nothing left behind",
};

inline constexpr auto InfoHeading = "Brindlemar Special Info";
inline constexpr const char *InfoLines[] = {
    "* Freeware: free to use and to pass on, complete and unchanged",
    "* Oldest machine tested: a 64-bit PC with Debian 12 and Qt 6.4",
    "* Translation by Google Translate by default; search by the site you open",
    "* Pages are drawn by Qt WebEngine, the Chromium engine of the Qt toolkit",
};

inline constexpr auto DedicationHeading = "Brindlemar Special Dedication";
// Repeats the build date of AboutTexts as plain text; nothing links the two, so they have to be
// changed together.
inline constexpr auto DedicationLine =
    "Compiled 2003-2010 and again 05/06/2026, for Linux with Qt 6; the rendering engine is "
    "Qt WebEngine. Dedicated to everyone who ever sent a bug report.";

inline constexpr auto Compatibility = "Compatibility with Microsoft Windows 98/ME/XP/Vista/7/8.1/10";
inline constexpr auto VersionCaption = "Version";
inline constexpr auto BuildCaption = "Build";
inline constexpr auto CloseButton = "Close Me";

} // namespace CreditTexts
