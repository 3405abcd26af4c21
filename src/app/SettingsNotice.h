#pragma once

class Program;

// Tells the user, in one message, when the settings store is not what the
// run can rely on: a damaged file was moved aside and replaced, the store
// cannot be opened or cannot be written, or a write at start-up failed.
// Says nothing when all is well. Start-up calls it once, after its own
// writes, so that one run gives at most one such message.
void TellAboutSettingsStore(Program &program);
