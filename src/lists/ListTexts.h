#pragma once

// What the favourites and history windows show, spelled as the user sees it.

namespace FavoritesTexts {

extern const char HeaderCaption[];
// The caption: the program's title, this, the number of entries, ")".
extern const char CaptionCount[];
extern const char UrlStart[];
extern const char AddFromUrl[];
extern const char Add[];
extern const char Remove[];
// What assistive technology calls the list, its edit field and the address box.
extern const char ListName[];
extern const char EntryName[];
extern const char AddressName[];

extern const char NothingToRemove[];
extern const char NothingChosen[];
extern const char ChoosingFailed[];
// Closing, when the list could not be saved: %1 is the file.
extern const char CloseUnsaved[];

} // namespace FavoritesTexts

namespace HistoryTexts {

extern const char DesignCaption[];
extern const char HeaderCaption[];
extern const char CaptionCount[];
extern const char RemoveAll[];
extern const char Remove[];
extern const char ListName[];
extern const char EntryName[];

extern const char NothingToRemove[];
extern const char NothingChosen[];
extern const char RemoveAllFailed[];
extern const char ChoosingFailed[];

} // namespace HistoryTexts

namespace ListFileTexts {

// %1 is the file, %2 why it could not be written.
extern const char NotRead[];
extern const char NotMade[];
extern const char NotSaved[];

} // namespace ListFileTexts
