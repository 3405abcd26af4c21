/*
 * Keeps the menu strip's wording in one place as plain C strings: whole captions, prefixes that
 * get a name or value added, and templates filled through QString::arg. The strip converts them
 * with fromLatin1, so a character outside Latin-1 would come out garbled.
 */
#pragma once

// What the app menu strip shows, spelt exactly.
namespace AppMenuTexts {

inline constexpr auto DesignLabel = " App Menu";
inline constexpr auto LabelPrefix = "[Menu] - ";
inline constexpr auto MenuTip = "Apps Menu";
inline constexpr auto FlipTip = "Left click to flip menu.";
// What assistive technology calls the flip picture.
inline constexpr auto FlipName = "Flip menu";

inline constexpr auto ClockPrefix = "Today is : ";
inline constexpr auto UptimePrefix = "This computer been online for : ";
// The spaces on both sides join a number to the next one, as in "1 Day 2 Hours". The seconds end
// the text and so have no space after them.
inline constexpr auto Day = " Day ";
inline constexpr auto Days = " Days ";
inline constexpr auto Hour = " Hour ";
inline constexpr auto Hours = " Hours ";
inline constexpr auto Minute = " Minute ";
inline constexpr auto Minutes = " Minutes ";
inline constexpr auto Second = " Second";
inline constexpr auto Seconds = " Seconds";
inline constexpr auto BootTimeUnknown = "Failed to retrieve boot time.";

inline constexpr auto StartMenu = "On Start Menu";
inline constexpr auto StartMenuByProduct = "On Start Menu (By Product)";
inline constexpr auto Desktop = "On Desktop";
inline constexpr auto Migrate = "Migrate to Lanternwheel";
inline constexpr auto GetUpdatePrefix = "Get Update : ";
inline constexpr auto DownloadPrefix = "Download : ";
inline constexpr auto AboutPrefix = "About ";

inline constexpr auto Migrated = "Successfully migrated file to Lanternwheel";
// %1 the folder, %2 why.
inline constexpr auto MigrationFailed =
    "ERROR : The program could not be copied to %1: %2. Nothing was started or closed.";
// This and the next text have no capital and no full stop, so they can stand as %2 inside
// MigrationFailed.
inline constexpr auto FolderNotMade = "the folder could not be made";
inline constexpr auto ProgramMissing = "the program's own file %1 cannot be read";

} // namespace AppMenuTexts
