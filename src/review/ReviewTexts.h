#pragma once

// What the review window and its panes show, spelled as the user sees it.
namespace ReviewTexts {

// Follows the product name in the window's caption.
inline constexpr auto CaptionSuffix = " - WebReview";
// Four blanks, the word and the pane's number counted from 1.
inline constexpr auto PaneNamePrefix = "    Review : ";
// The name label's text until the window first lays its panes out.
inline constexpr auto DesignPaneName = "XXXXXX";

// A pane cannot close: when its page closes itself (or the popup rule would
// close it), the pane shows a blank page and says so; the page's address
// follows.
inline constexpr auto PageClosed = "Page closed, this pane shows a blank page: ";

} // namespace ReviewTexts
