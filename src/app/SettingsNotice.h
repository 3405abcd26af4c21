#pragma once

class Program;

// What the one notice about the settings store says. %1 is the store's
// file; %2 where a damaged file was kept, or the reason (StoreProblemTexts).
namespace SettingsNoticeTexts {

inline constexpr auto Damaged =
    "STATUS : The settings store \"%1\" was damaged and could not be read. It was kept as \"%2\", "
    "and Brindlemar 8 starts again from its first-run settings.";
inline constexpr auto CannotOpen =
    "STATUS : The settings store \"%1\" cannot be opened: %2. Brindlemar 8 runs on its built-in "
    "settings this time and keeps no change to them.";
inline constexpr auto CannotWrite =
    "STATUS : The settings store \"%1\" cannot be written: %2. Brindlemar 8 runs on the settings it "
    "can read this time and keeps no change to them.";
inline constexpr auto WriteFailed =
    "STATUS : The settings could not be saved in \"%1\": %2. Brindlemar 8 runs on the settings it "
    "has read; changes made now may not be kept.";

} // namespace SettingsNoticeTexts

// Tells the user, in one message, when the settings store is not what the
// run can rely on: a damaged file was moved aside and replaced, the store
// cannot be opened or cannot be written, or a write at start-up failed.
// Says nothing when all is well. Start-up calls it once, after its own
// writes, so that one run gives at most one such message.
void tellAboutSettingsStore(Program &program);
