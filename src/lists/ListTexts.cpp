/*
 * Defines the wording that the favourites and history windows and the list-file messages show, as
 * plain character arrays. Including the header matters: a const array at namespace scope is
 * private to its source file unless an extern declaration came first, and users elsewhere would
 * then fail to link. ListWindow turns such texts into QString with fromLatin1, so a character
 * outside Latin-1 would come out garbled.
 */
#include "lists/ListTexts.h"

namespace FavoritesTexts {

const char HeaderCaption[] = "Web Favorites";
// The caption: the program's title, this, the number of entries, ")".
const char CaptionCount[] = " - URL Favorites List (";
const char UrlStart[] = "http://";
const char AddFromUrl[] = "Add From URL";
// In a push button's text the ampersand makes the next letter the shortcut, here Alt+A.
const char Add[] = "&Add";
const char Remove[] = "&Remove";
const char ListName[] = "Web Favorites";
const char EntryName[] = "Web Favorites entry";
const char AddressName[] = "Web address to add";

const char NothingToRemove[] = "ERROR : Sorry no favorites item to remove.";
const char NothingChosen[] = "ERROR : Please click the favorites item to remove first.";
const char ChoosingFailed[] = "STATUS : An error while choosing MDI window or Single Window";
// Closing, when the list could not be saved: %1 is the file.
const char CloseUnsaved[] =
    "The favorites list could not be saved to %1.\n"
    "Close it anyway? The favorites added since it was last saved will be lost.";

} // namespace FavoritesTexts

namespace HistoryTexts {

const char DesignCaption[] = "Web History";
const char HeaderCaption[] = "WebHistory";
// The bracket stays open because ListWindow::setCaption adds the number and the closing one: 3
// entries end the caption in "(3)".
const char CaptionCount[] = " - URL History List (";
const char RemoveAll[] = "&Remove All";
const char Remove[] = "&Remove";
const char ListName[] = "Web History";
const char EntryName[] = "Web History entry";

const char NothingToRemove[] = "ERROR : Sorry no history item to remove.";
const char NothingChosen[] = "ERROR : Please click the history item to remove first.";
const char RemoveAllFailed[] = "STATUS : An error had occur when trying to remove all history";
const char ChoosingFailed[] = "STATUS : An error while choosing MDI window or Single Window";

} // namespace HistoryTexts

namespace ListFileTexts {

// %1 is the file, %2 why it could not be written.
const char NotRead[] = "ERROR : Sorry, %1 could not be read. The list shows none of its entries.";
const char NotMade[] = "ERROR : Sorry, %1 could not be created (%2). The list starts empty.";
const char NotSaved[] = "ERROR : Sorry, %1 could not be saved (%2). The file keeps its former entries.";

} // namespace ListFileTexts
