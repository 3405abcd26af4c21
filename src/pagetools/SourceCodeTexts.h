#pragma once

// What the page source window shows, spelled as the user sees it.
namespace SourceCodeTexts {

inline constexpr auto CaptionSuffix = " - HTML Source Code";
inline constexpr auto HeaderCaption = "Web SourceCode";
inline constexpr auto CopyButton = "&Copy into Memory";
inline constexpr auto SaveButton = "&Save the code";
// What assistive technology calls the text box.
inline constexpr auto TextName = "HTML Source Code";

inline constexpr auto Copied = "STATUS : HTML code copied into memory..";
inline constexpr auto Saved = "STATUS : File saved on : ";
// Followed by the file and, in brackets, the reason.
inline constexpr auto NotSaved = "ERROR : The code can't be saved on : ";

} // namespace SourceCodeTexts
