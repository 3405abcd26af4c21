#pragma once

#include <QByteArray>
#include <QString>

// Whether a file is the maker's own: its minisign signature (the ".minisig"
// text published beside the file) checked with Ed25519 against the maker's
// public key. Both the current, prehashed signatures ("ED": the key signs the
// file's BLAKE2b-512 hash) and the older ones over the whole file ("Ed") are
// understood. The signature's trusted comment is signed as well, and a
// changed comment fails the check.
namespace SignatureCheck {

enum class Result {
    Valid,
    NoKey,            // no public key given
    BadKey,           // the public key is not a minisign Ed25519 key
    Malformed,        // the signature text is not in minisign's form
    UnknownAlgorithm, // the signature names an algorithm other than Ed25519
    OtherKey,         // made with another key than the one given
    Mismatch,         // does not fit the file (changed, cut short, another file)
    CommentChanged,   // the trusted comment is not the one that was signed
    Unreadable,       // the file could not be read
};

struct Outcome {
    Result result = Result::Malformed;
    QString trustedComment; // as signed; empty unless the check passed
    bool valid() const { return result == Result::Valid; }
};

// `publicKey` is the base64 line of a minisign public key file, or the
// whole file (its comment line is skipped).
Outcome verifyData(const QByteArray &data, const QByteArray &signature, const QString &publicKey);
// The file is read in pieces; only the older signatures need it whole.
Outcome verifyFile(const QString &path, const QByteArray &signature, const QString &publicKey);

} // namespace SignatureCheck
