#pragma once

#include <QStringView>

#include <optional>

// Dotted version numbers such as "8.8.1068", ordered part by part as whole
// numbers: 8.10.0 comes after 8.8.1068, and a missing part counts as 0
// (8.8 is 8.8.0). Parts may have any number of digits.

// Whether `text` is such a number: digits, parts apart by single dots.
bool isVersion(QStringView text);

// Below 0 when `a` comes before `b`, 0 when they are the same version,
// above 0 when `a` comes after; nullopt when either is not a version.
std::optional<int> compareVersions(QStringView a, QStringView b);
