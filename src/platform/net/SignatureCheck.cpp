/*
 * Checks a minisign signature over bytes in memory or a file on disk. Both public entry points
 * hand a pointer to their content and a matching reader to one shared routine. It parses key and
 * signature text, compares algorithm and key id, and only then has the reader deliver the content,
 * hashed or whole. Two Ed25519 checks follow, content first and comment second; the first step
 * that fails decides the result.
 */
#include "platform/net/SignatureCheck.h"

#include <QFile>
#include <QList>

#include <sodium.h>

#include <optional>

namespace SignatureCheck {

namespace {

constexpr qsizetype KeyIdBytes = 8;
constexpr qsizetype AlgorithmBytes = 2;
constexpr auto UntrustedPrefix = "untrusted comment: ";
constexpr auto TrustedPrefix = "trusted comment: ";

struct PublicKey {
    QByteArray keyId;
    QByteArray key; // crypto_sign_PUBLICKEYBYTES
};

struct Signature {
    QByteArray algorithm;
    QByteArray keyId;
    QByteArray signature; // crypto_sign_BYTES
    QByteArray trustedComment;
    QByteArray globalSignature;
    bool prehashed() const { return algorithm == "ED"; }
};

// Qt's default decoding skips illegal characters; aborting instead turns a damaged line into
// nullopt. Empty text decodes to an empty array, which the length checks in the two parsers
// reject.
std::optional<QByteArray> strictBase64(const QByteArray &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

QList<QByteArray> textLines(const QByteArray &text)
{
    // A final newline adds an empty element: four lines ending in one give five, so parseSignature
    // asks for at least four.
    QList<QByteArray> lines = text.split('\n');
    // A carriage return left on the trusted comment would count among the signed bytes and fail
    // the second check.
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

std::optional<PublicKey> parseKey(const QString &text)
{
    // The key line is the last line with text; a whole key file puts its
    // comment above it.
    QByteArray line;
    for (const QByteArray &candidate : textLines(text.toUtf8())) {
        if (!candidate.trimmed().isEmpty() && !candidate.startsWith(UntrustedPrefix))
            line = candidate;
    }
    const auto bytes = strictBase64(line);
    // 2 + 8 + 32 = 42 bytes: algorithm, key id, key. Text without a key line leaves `line` empty
    // and fails here.
    if (!bytes || bytes->size() != AlgorithmBytes + KeyIdBytes + crypto_sign_PUBLICKEYBYTES
        || !bytes->startsWith("Ed"))
        return std::nullopt;
    return PublicKey{bytes->mid(AlgorithmBytes, KeyIdBytes),
                     bytes->mid(AlgorithmBytes + KeyIdBytes)};
}

std::optional<Signature> parseSignature(const QByteArray &text)
{
    const QList<QByteArray> lines = textLines(text);
    if (lines.size() < 4 || !lines[0].startsWith(UntrustedPrefix)
        || !lines[2].startsWith(TrustedPrefix))
        return std::nullopt;
    const auto signature = strictBase64(lines[1]);
    const auto global = strictBase64(lines[3]);
    if (!signature || !global
        || signature->size() != AlgorithmBytes + KeyIdBytes + crypto_sign_BYTES
        || global->size() != crypto_sign_BYTES)
        return std::nullopt;
    // Of the 74 bytes, 0-1 name the algorithm, 2-9 the key id and 10-73 are the signature. The
    // algorithm is not judged here, so that check() can report an unknown one apart from malformed
    // text. The comment loses its prefix because the prefix is not signed.
    return Signature{signature->left(AlgorithmBytes), signature->mid(AlgorithmBytes, KeyIdBytes),
                     signature->mid(AlgorithmBytes + KeyIdBytes),
                     lines[2].mid(qsizetype(qstrlen(TrustedPrefix))), *global};
}

// libsodium is told no length for signature or key, so both must have their full size; the parsers
// ensure that.
bool verified(const QByteArray &signature, const QByteArray &message, const QByteArray &key)
{
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       quint64(message.size()),
                                       reinterpret_cast<const unsigned char *>(key.constData()))
        == 0;
}

// Feeds the signed content into the hash in pieces, or, without a hash, gives
// it whole; false when it cannot be read.
using ContentReader = bool (*)(const void *source, crypto_generichash_state *hash, QByteArray *whole);

Outcome check(const QByteArray &signatureText, const QString &publicKey, const void *source,
              ContentReader read)
{
    if (sodium_init() < 0)
        return {Result::Unreadable, {}};
    if (publicKey.trimmed().isEmpty())
        return {Result::NoKey, {}};
    const std::optional<PublicKey> key = parseKey(publicKey);
    if (!key)
        return {Result::BadKey, {}};
    const std::optional<Signature> signature = parseSignature(signatureText);
    if (!signature)
        return {Result::Malformed, {}};
    if (signature->algorithm != "Ed" && signature->algorithm != "ED")
        return {Result::UnknownAlgorithm, {}};
    // The id is a mere label that rules out a wrong key before any content is read; the proof is
    // the signature check below.
    if (signature->keyId != key->keyId)
        return {Result::OtherKey, {}};

    QByteArray message;
    if (signature->prehashed()) {
        crypto_generichash_state hash;
        // Unkeyed, with a 64-byte result. BLAKE2b mixes the output length into the hash, so init
        // and final must be given the same one.
        crypto_generichash_init(&hash, nullptr, 0, crypto_generichash_BYTES_MAX);
        if (!read(source, &hash, nullptr))
            return {Result::Unreadable, {}};
        message.resize(crypto_generichash_BYTES_MAX);
        crypto_generichash_final(&hash, reinterpret_cast<unsigned char *>(message.data()),
                                 size_t(message.size()));
    } else if (!read(source, nullptr, &message)) {
        return {Result::Unreadable, {}};
    }
    if (!verified(signature->signature, message, key->key))
        return {Result::Mismatch, {}};
    // The signed bytes are the 64 of the first signature followed by the comment, which ties the
    // comment to this very signature.
    if (!verified(signature->globalSignature, signature->signature + signature->trustedComment,
                  key->key))
        return {Result::CommentChanged, {}};
    return {Result::Valid, QString::fromUtf8(signature->trustedComment)};
}

void feed(crypto_generichash_state *hash, const QByteArray &piece)
{
    crypto_generichash_update(hash, reinterpret_cast<const unsigned char *>(piece.constData()),
                              quint64(piece.size()));
}

} // namespace

Outcome verifyData(const QByteArray &data, const QByteArray &signature, const QString &publicKey)
{
    // A lambda without captures converts to the plain ContentReader pointer, so the content
    // travels through `source`, and the cast inside must match the type whose address is passed
    // here.
    return check(signature, publicKey, &data,
                 [](const void *source, crypto_generichash_state *hash, QByteArray *whole) {
                     const auto &bytes = *static_cast<const QByteArray *>(source);
                     if (hash)
                         feed(hash, bytes);
                     else
                         *whole = bytes;
                     return true;
                 });
}

Outcome verifyFile(const QString &path, const QByteArray &signature, const QString &publicKey)
{
    return check(signature, publicKey, &path,
                 [](const void *source, crypto_generichash_state *hash, QByteArray *whole) {
                     QFile file(*static_cast<const QString *>(source));
                     if (!file.open(QIODevice::ReadOnly))
                         return false;
                     if (!hash) {
                         *whole = file.readAll();
                         // readAll() returns what it got even after a failure, so the error state
                         // decides.
                         return file.error() == QFileDevice::NoError;
                     }
                     while (!file.atEnd()) {
                         // A file of 200000 bytes gives three pieces of 65536 and one of 3392. An
                         // empty piece can mean the end or a failure; error() tells them apart.
                         const QByteArray piece = file.read(1 << 16);
                         if (piece.isEmpty() && file.error() != QFileDevice::NoError)
                             return false;
                         feed(hash, piece);
                     }
                     return file.error() == QFileDevice::NoError;
                 });
}

} // namespace SignatureCheck
