#pragma once

// What the update check, the downloader and the two updater windows show.
namespace UpdateTexts {

// The update prompt and its refusal.
inline constexpr auto PromptFirstLine = "Update Available,would you like to download the latest version";
inline constexpr auto CurrentVersion = "Current Version : ";
inline constexpr auto OnlineVersion = "Online Version : ";
inline constexpr auto MustUpdate = "Sorry you must use the latest version to proceed using this application";

// The app menu's update command: its question, titled with the program
// title and this suffix.
inline constexpr auto ProceedQuestion = "Proceed with download update ?";
inline constexpr auto ProceedCaption = " Update";

// The two updater windows: caption suffixes after the program title, and
// the texts of their label LBL_UPDATE.
inline constexpr auto UpdaterCaption = " Updater";
inline constexpr auto UpdaterToolCaption = " ~ Update";
inline constexpr auto Waiting = " Waiting server response...";
inline constexpr auto ServerError = "Sorry server returned error..";
// A download this program gave up on itself; %1 of TooLarge is the cap as a size text.
inline constexpr auto RedirectRefused = "Sorry the download was sent on to an address not followed..";
inline constexpr auto TooLarge = "Sorry the download is larger than the %1 allowed..";
inline constexpr auto Stalled = "Sorry the server stopped sending the download..";
// No connection, no answer, or the connection broken during the transfer.
inline constexpr auto ConnectionFailed = "Sorry the connection to the server failed..";
inline constexpr auto NotSaved = "Sorry the download could not be saved..";
inline constexpr auto Completed = "Completed..";
inline constexpr auto NotStartedLabel = "Sorry the update was not started..";

// A download that could not start.
inline constexpr auto WarningCaption = "Warning";
inline constexpr auto BeginDownloadFailed = ":Error in call to BeginDownload().";
inline constexpr auto ErrorDescription = "Error Description: ";
// Its number and description: the network's own for an unknown protocol.
inline constexpr int UnknownProtocolError = 301;
inline constexpr auto NotWebAddress = "Only http and https addresses can be downloaded, not \"%1\".";
inline constexpr auto NoDownloadAddress = "The server named no address to download.";

// The progress text: " FileSize : 512.00 KB to 2.00 MB with progress , 25% complete."
inline constexpr auto ProgressStart = " FileSize : ";
inline constexpr auto ProgressTo = " to ";
inline constexpr auto ProgressWith = " with progress , ";
inline constexpr auto ProgressEnd = "% complete.";
inline constexpr auto Gigabytes = " GB";
inline constexpr auto Megabytes = " MB";
inline constexpr auto Kilobytes = " KB";
inline constexpr auto Bytes = " Bytes";
inline constexpr auto NoBytes = "0 Bytes";

// A downloaded program that is not started: %1 its file name, %2 why.
inline constexpr auto NotStarted = "ERROR : %1 was not started and has been deleted: %2 "
                                   "Brindlemar 8 closes now.";
inline constexpr auto StartFailed = "ERROR : %1 could not be started. Brindlemar 8 closes now.";
// Why, one of these.
// %1: why the signature could not be fetched, in the downloads' words.
inline constexpr auto NoSignature = "no signature of its maker could be fetched. %1";
inline constexpr auto NoAddress = "no address is known to fetch its signature from.";
inline constexpr auto NoKey = "this build holds no public key of its maker, so no download can be trusted.";
inline constexpr auto BadKey = "the maker's public key in this build is not a valid key.";
inline constexpr auto Malformed = "its signature is not in a form this program reads.";
inline constexpr auto UnknownAlgorithm = "its signature uses an algorithm this program does not know.";
inline constexpr auto OtherKey = "it was signed with another key than its maker's.";
inline constexpr auto Mismatch = "its signature does not fit the file: the file was changed or cut "
                                 "short, or the signature belongs to another file.";
inline constexpr auto CommentChanged = "the signed comment of its signature was changed.";
// What the signed comment claims does not fit: %1 the file it names.
inline constexpr auto NoSignedFile = "its signature names no file it was made for.";
inline constexpr auto SignedForOtherFile = "its signature was made for %1, not for this file.";
inline constexpr auto NoSignedVersion = "its signature names no version.";
// %1 the version it names, %2 the one running.
inline constexpr auto OlderVersion = "it is version %1, older than the version running, %2.";
inline constexpr auto Unreadable = "the file could not be read.";

} // namespace UpdateTexts
