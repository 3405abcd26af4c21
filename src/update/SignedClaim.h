#pragma once

#include <QString>

#include <optional>

// What a downloaded program is signed as. The maker signs the file's name
// and version into the trusted comment of its minisign signature, for
// instance "file:Brindlemar.update.exe version:8.8.1069": fields apart by
// blanks or tabs, in any order, beside any others (minisign's own
// "timestamp:" among them). The comment is covered by the signature, so
// only the maker can write it; this tells whether it fits the file at hand.
namespace SignedClaim {

// Why the file named `fileName` may not start under `trustedComment` with
// this program at `currentVersion`, in words that finish a sentence; none
// when the comment names exactly that file (case aside: the servers spell
// the tool ZODUZODO.EXE) and one version no older than the current one.
std::optional<QString> refusal(const QString &trustedComment, const QString &fileName,
                               const QString &currentVersion);

} // namespace SignedClaim
