#pragma once

#include "core/RegistryStore.h"

#include <QString>

// Why the settings store could not be opened or written, in the words every
// message about it uses.
namespace StoreProblemTexts {

inline constexpr auto NotWritable = "the file or its folder cannot be written to";
inline constexpr auto DiskFull = "the disk is full";
inline constexpr auto NotAFile = "something that is not a file stands in its place";
inline constexpr auto DamagedInPlace = "it is damaged, and could not be moved aside";
inline constexpr auto Unreadable = "it cannot be read";
inline constexpr auto NotWritten = "it could not be written";

} // namespace StoreProblemTexts

// The reason for a problem the store reported on opening or writing.
QString storeProblemText(RegistryStore::Problem problem);

// Why the store refuses writes: the first lasting failure of a write, else
// what kept it from opening for writing, else that a write did not go
// through (a store another program held past the wait).
QString storeWriteProblemText(const RegistryStore &store);
