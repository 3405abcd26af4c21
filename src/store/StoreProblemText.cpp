/*
 * Turns the store's problem codes into phrases for messages; storeWriteProblemText() picks the
 * code that matters most and leaves the wording to storeProblemText().
 */
#include "store/StoreProblemText.h"

QString storeProblemText(RegistryStore::Problem problem)
{
    using P = RegistryStore::Problem;
    switch (problem) {
    case P::NotWritable: return QString::fromUtf8(StoreProblemTexts::NotWritable);
    case P::DiskFull: return QString::fromUtf8(StoreProblemTexts::DiskFull);
    case P::NotAFile: return QString::fromUtf8(StoreProblemTexts::NotAFile);
    case P::Damaged: return QString::fromUtf8(StoreProblemTexts::DamagedInPlace);
    // None gets the same words as Unreadable, so callers should rule it out first, as
    // storeWriteProblemText() does.
    case P::None:
    case P::Unreadable: break;
    }
    return QString::fromUtf8(StoreProblemTexts::Unreadable);
}

QString storeWriteProblemText(const RegistryStore &store)
{
    if (store.writeProblem() != RegistryStore::Problem::None)
        return storeProblemText(store.writeProblem());
    // An opening problem counts only while the store lacks write access.
    if (store.access() != RegistryStore::Access::ReadWrite && store.openProblem() != RegistryStore::Problem::None)
        return storeProblemText(store.openProblem());
    return QString::fromUtf8(StoreProblemTexts::NotWritten);
}
