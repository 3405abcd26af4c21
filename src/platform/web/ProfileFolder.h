#pragma once

#include <QString>

// The folders the engine keeps a profile in, checked before it opens them.
namespace ProfileFolder {

enum class Outcome {
    Ready,      // there and usable, or made
    MovedAside, // damaged, moved aside; a fresh folder is in its place
    Unusable,   // damaged and could not be moved aside, or cannot be made
};

struct Prepared {
    Outcome outcome = Outcome::Ready;
    QString movedTo; // with MovedAside: where the damaged folder is now
    QString damage;  // what was wrong with it, see damage()
};

// Why `folder` cannot serve the engine, or empty when it can (or is not
// there yet): not a folder, not ours to read, write and enter, or holding
// one of the engine's databases in a form that is not one.
QString damage(const QString &folder);

// Makes `folder` ready: made when missing; a damaged one is moved aside to
// "<folder>.damaged-<date and time>" beside it, kept whole for the user,
// and a fresh one made.
Prepared prepare(const QString &folder);

} // namespace ProfileFolder
