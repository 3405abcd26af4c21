/*
 * Keeps the about window's wording apart from the code that lays it out, as compile-time pointers
 * to UTF-8 literals. AboutWindow.cpp brings in the namespace and turns the pieces it shows into
 * QString with its text() helper. Spaces at the ends of a literal are part of the layout: a
 * leading one holds a heading off the left edge of its colour band, and a trailing one separates a
 * prefix from the value put after it.
 */
#pragma once

// What the about window shows and says.
namespace AboutTexts {

inline constexpr auto CaptionPrefix = "About ";
// Becomes the window title when the left button is released over the program's picture; the next
// press on the picture puts the normal caption back.
inline constexpr auto CaptionHint = "Right click again on me , and see the hidden dialog.";
inline constexpr auto VersionPrefix = "Version ";
// The day this build was made, as the maker wrote it down.
inline constexpr auto BuildDate = "05/06/2026";

inline constexpr auto InfoHeading = " Our Product Info";
inline constexpr auto ProductNameHeader = " Product Name";
// Has no leading space, unlike its neighbours, because it is right-aligned; VersionInset in
// AboutWindow.cpp keeps it off the edge instead.
inline constexpr auto ProductVersionHeader = "Product Version";
inline constexpr auto BuildDateHeader = " Build Date";
inline constexpr auto CompanyHeader = " Company";
inline constexpr auto CommentsHeader = " Comments";
inline constexpr auto DevelopmentCodeHeader = " Development Code";
// Shown with one ampersand.
inline constexpr auto CopyrightHeader = " Copyrights && Trademark";
inline constexpr auto ApplicationPathHeader = " Application Path";
// At the right of the company's band: what the program runs on.
inline constexpr auto EngineHeader = "Engine";
inline constexpr auto QtPrefix = "Qt ";
inline constexpr auto WebEnginePrefix = "Qt WebEngine ";
inline constexpr auto ChromiumPrefix = "Chromium ";

inline constexpr auto WebSiteCaption = "Web site :";
inline constexpr auto BlogCaption = "Blog :";
inline constexpr auto CountryLine = "Made in Malaysia";
inline constexpr auto PicturesLine = "Icons and pictures drawn for Brindlemar 8 by Tallowmere";

inline constexpr auto TermsHeading = " Our Terms :";
// What assistive technology calls the terms text box.
inline constexpr auto TermsName = "Our Terms";

inline constexpr auto TermsButton = "Terms";
inline constexpr auto InfoButton = "About Info";
inline constexpr auto LatestUpdaterButton = "Latest Updater";
inline constexpr auto CloseButton = "Close";

inline constexpr auto DefaultServer = "Default Quarrystone Server";
inline constexpr auto MirrorServer = "Secondary Mirror Server";
// Ends in a space so that a server's name can follow directly.
inline constexpr auto ServerChosen = "Success set to Server : ";

inline constexpr auto UpdaterDeleted = "Success delete file Updater for new Updater client";
inline constexpr auto UpdaterMissing =
    "Sorry ,file Updater is missing.Please downloading a new Updater via menu";
inline constexpr auto UpdaterNotDeleted =
    "Sorry ,file Updater can't be deleted.Please close it or check its folder's rights";

inline constexpr auto Administrator = "This user is an administrator";
inline constexpr auto NotAdministrator = "This user is not an administrator";

// The terms page: three sections, each a heading, a rule and paragraphs.
inline constexpr auto LicenseHeading = "License";
// One array element is one paragraph. The compiler joins neighbouring literals, so the comma alone
// ends a paragraph: here five literals make two elements. A comma left out between paragraphs
// still compiles and silently merges them.
inline constexpr const char *LicenseParagraphs[] = {
    "Brindlemar 8 is freeware. You may use it at home, at school and at work without paying "
    "for it, but nobody may make a profit from it, by selling it or by charging for a service "
    "built on it, without the author's written permission.",
    "You may give copies of Brindlemar 8 to others and publish it for download, free of "
    "charge, as long as every copy is complete and unchanged, this text included.",
};
inline constexpr auto DisclaimerHeading = "Disclaimer";
inline constexpr const char *DisclaimerParagraphs[] = {
    "Brindlemar 8 is provided as it is, without warranty of any kind, express or implied, "
    "including the warranties of merchantability and fitness for a particular purpose.",
    "The author is not liable for any loss of data, time or money, or any other damage that "
    "comes from using it or from being unable to use it. You use it at your own risk.",
};
inline constexpr auto FeedbackHeading = "Feedback";
// Split by commas like the arrays above: three literals form the first paragraph and one the
// second.
inline constexpr const char *FeedbackParagraphs[] = {
    "Found a bug, a page that will not show, or a word that is wrong? Please tell the author "
    "by e-mail at brindlemar@tallowmere.example and say what you did, what you expected and "
    "what happened instead.",
    "Every report is read, and many have made the next build better. Thank you.",
};

} // namespace AboutTexts
