/*
 * Checks file signatures in the minisign format against SignatureCheck, with test keys made afresh
 * on each run. Key pairs and signature texts are built here with libsodium, and a Signing value
 * says which part of a signature departs from the ordinary form, so a data row can spoil one thing
 * and name the result it expects. The rows go through verifyData in memory. Other tests take the
 * same signatures through verifyFile with a file on disk, and then signatures written by the real
 * minisign program. The keys are made once in initTestCase, after libsodium is initialised, and
 * every later test shares them.
 */
#include "platform/net/SignatureCheck.h"
#include "support/FileBytes.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

using SignatureCheck::Result;

Q_DECLARE_METATYPE(SignatureCheck::Result)

namespace {

// A key pair as minisign keeps one: an eight-byte id beside the Ed25519 keys.
struct KeyPair {
    QByteArray id;
    QByteArray publicKey;
    QByteArray secretKey;

    static KeyPair make()
    {
        // The buffers get their full size first, because libsodium writes a fixed number of bytes
        // through the bare pointers and cannot grow them.
        KeyPair pair;
        pair.id.resize(8);
        pair.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        pair.secretKey.resize(crypto_sign_SECRETKEYBYTES);
        // The id is random and has no tie to the key. Two pairs therefore have different ids,
        // short of a 64-bit coincidence, and the "another key" row counts on that to get OtherKey
        // and not Mismatch.
        randombytes_buf(pair.id.data(), size_t(pair.id.size()));
        crypto_sign_keypair(reinterpret_cast<unsigned char *>(pair.publicKey.data()),
                            reinterpret_cast<unsigned char *>(pair.secretKey.data()));
        return pair;
    }

    // The line of a minisign public key file.
    QString keyLine() const { return QString::fromLatin1(("Ed" + id + publicKey).toBase64()); }

    QByteArray sign(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
        // The null pointer stands for the length output, which is not needed: a detached Ed25519
        // signature is always crypto_sign_BYTES, or 64, bytes long.
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             quint64(message.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return signature;
    }
};

QByteArray blake2b512(const QByteArray &data)
{
    // The largest output of crypto_generichash is 64 bytes, which are the 512 bits wanted. The
    // null key of length 0 further on makes it a plain hash without a key.
    QByteArray hash(crypto_generichash_BYTES_MAX, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()),
                       reinterpret_cast<const unsigned char *>(data.constData()),
                       quint64(data.size()), nullptr, 0);
    return hash;
}

// How a signature is to be made; every field can be spoiled by a case.
struct Signing {
    // "ED" has the BLAKE2b hash of the data signed, "Ed" the data itself. minisig() treats every
    // name but "Ed" as the hashed kind.
    QByteArray algorithm = "ED";
    QByteArray keyId; // empty: the signer's own
    QByteArray trustedComment = "timestamp:1700000000\tfile:tool hashed";
    QByteArray shownComment;  // empty: the signed one
};

Signing algorithm(const QByteArray &name)
{
    Signing how;
    how.algorithm = name;
    return how;
}

// An empty id cannot be forced this way, since minisig() takes an empty keyId as the signer's own.
Signing underId(const QByteArray &keyId)
{
    Signing how;
    how.keyId = keyId;
    return how;
}

// Leaves trustedComment as it is, so the global signature still covers the default comment while
// the text displays this one.
Signing showing(const QByteArray &comment)
{
    Signing how;
    how.shownComment = comment;
    return how;
}

// Puts together the four lines of a signature file: a free comment, the base64 of algorithm, key
// id and signature (2 + 8 + 64 = 74 bytes), the trusted comment, and the base64 of the global
// signature.
QByteArray minisig(const KeyPair &signer, const QByteArray &data, const Signing &how = {})
{
    const QByteArray signature = signer.sign(how.algorithm == "Ed" ? data : blake2b512(data));
    // The global signature covers the file's signature followed by the trusted comment, and so
    // ties the two together. The signed comment goes in here even when another is shown below.
    const QByteArray global = signer.sign(signature + how.trustedComment);
    const QByteArray id = how.keyId.isEmpty() ? signer.id : how.keyId;
    return "untrusted comment: signature from a test key\n"
        + (how.algorithm + id + signature).toBase64() + "\ntrusted comment: "
        + (how.shownComment.isEmpty() ? how.trustedComment : how.shownComment) + '\n'
        + global.toBase64() + '\n';
}

// The same signature under another algorithm's name.
QByteArray withAlgorithm(const QByteArray &text, const QByteArray &algorithm)
{
    QList<QByteArray> lines = text.split('\n');
    QByteArray bytes = QByteArray::fromBase64(lines[1]);
    // Only the two leading bytes change. The key id and the signature stay, so what was signed no
    // longer fits the name it goes by.
    bytes.replace(0, 2, algorithm);
    lines[1] = bytes.toBase64();
    return lines.join('\n');
}

QString minisignProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("minisign"));
}

bool runMinisign(const QStringList &arguments)
{
    QProcess process;
    process.start(minisignProgram(), arguments);
    // Closing the tool's input gives it an end of file should it ask for anything, so that it does
    // not sit waiting for a terminal.
    process.closeWriteChannel();
    // The wait also fails if the program never started or is still running after 30 seconds; a
    // crash and a nonzero exit code count as failures too.
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
        && process.exitCode() == 0;
}

} // namespace

class TestSignature : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void onlyTheMakersSignatureOfTheFilePasses_data();
    void onlyTheMakersSignatureOfTheFilePasses();
    void filesAreCheckedAsTheyLieOnDisk_data();
    void filesAreCheckedAsTheyLieOnDisk();
    void signaturesOfTheMinisignToolPass();

private:
    KeyPair m_maker;
    KeyPair m_other;
};

void TestSignature::initTestCase()
{
    // sodium_init returns 0 the first time and 1 if it was already done; only a negative value is
    // a failure. It comes before the keys are made, since they use libsodium's random source.
    QVERIFY(sodium_init() >= 0);
    m_maker = KeyPair::make();
    m_other = KeyPair::make();
}

void TestSignature::onlyTheMakersSignatureOfTheFilePasses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Result>("expected");

    const QByteArray file = "#!/bin/sh\necho the maker's program\n";
    const QByteArray good = minisig(m_maker, file);
    const QString key = m_maker.keyLine();
    QByteArray flipped = file;
    // Byte 5 is the "n" of "/bin": 0x6e becomes 0x6f, and the text reads "/bio". The length stays
    // the same.
    flipped[5] = char(flipped[5] ^ 0x01);

    QTest::newRow("prehashed") << file << good << key << Result::Valid;
    QTest::newRow("whole file, older form")
        << file << minisig(m_maker, file, algorithm("Ed")) << key << Result::Valid;
    QTest::newRow("key given as its whole file")
        << file << good << QStringLiteral("untrusted comment: minisign public key\n") + key + '\n'
        << Result::Valid;
    QTest::newRow("empty file") << QByteArray() << minisig(m_maker, QByteArray()) << key
                                << Result::Valid;
    // Every line end becomes CR LF, the last one included, as an editor or a transfer in text mode
    // would leave it.
    QTest::newRow("signature with CR LF lines")
        << file << QByteArray(good).replace("\n", "\r\n") << key << Result::Valid;

    QTest::newRow("one flipped bit") << flipped << good << key << Result::Mismatch;
    QTest::newRow("cut short") << file.left(file.size() - 1) << good << key << Result::Mismatch;
    QTest::newRow("one byte more") << file + '\n' << good << key << Result::Mismatch;
    QTest::newRow("signature of another file")
        << file << minisig(m_maker, "another file") << key << Result::Mismatch;
    // The signature is sound but carries the other pair's id, so the answer is OtherKey. The next
    // row puts the maker's id on it, which leaves only the signature itself to give it away, hence
    // Mismatch.
    QTest::newRow("another key") << file << minisig(m_other, file) << key << Result::OtherKey;
    QTest::newRow("another key under the maker's id")
        << file << minisig(m_other, file, underId(m_maker.id)) << key << Result::Mismatch;
    // The signature was made over the hash, but the name now asks for a check over the whole file.
    QTest::newRow("older form claimed for a prehashed signature")
        << file << withAlgorithm(good, "Ed") << key << Result::Mismatch;
    // The signature under "EX" is a real one over the hash, so the name is the only thing to
    // object to.
    QTest::newRow("unknown algorithm")
        << file << minisig(m_maker, file, algorithm("EX")) << key << Result::UnknownAlgorithm;
    // The file's own signature still holds here; only the global signature disagrees with the
    // comment shown, which has a result of its own.
    QTest::newRow("trusted comment changed")
        << file << minisig(m_maker, file, showing("timestamp:1700000000\tfile:other"))
        << key << Result::CommentChanged;

    QTest::newRow("no signature") << file << QByteArray() << key << Result::Malformed;
    QTest::newRow("lines missing") << file << good.left(good.indexOf("trusted comment")) << key
                                   << Result::Malformed;
    QTest::newRow("no untrusted comment")
        << file << good.mid(good.indexOf('\n') + 1) << key << Result::Malformed;
    // The base64 line begins one past the first newline, so + 3 is its third character. The star
    // is outside the base64 alphabet.
    QTest::newRow("signature not base64")
        << file << QByteArray(good).replace(good.indexOf('\n') + 3, 1, "*") << key
        << Result::Malformed;
    // "EDshort" is 7 bytes where 74 are due. The last line does decode to 64 bytes, so the first
    // length is the one thing wrong.
    QTest::newRow("signature of a wrong length")
        << file
        << "untrusted comment: x\n" + QByteArray("EDshort").toBase64()
               + "\ntrusted comment: x\n" + QByteArray(64, 'g').toBase64() + '\n'
        << key << Result::Malformed;

    // An empty key gives NoKey, apart from the BadKey of a text that is there but cannot be used.
    QTest::newRow("no key") << file << good << QString() << Result::NoKey;
    QTest::newRow("key not base64") << file << good << QStringLiteral("not a key!") << Result::BadKey;
    QTest::newRow("key of another algorithm")
        << file << good << QString::fromLatin1(("XX" + m_maker.id + m_maker.publicKey).toBase64())
        << Result::BadKey;
    // Twenty base64 characters decode to 15 bytes, while a key line holds 2 + 8 + 32 = 42.
    QTest::newRow("key cut short") << file << good << key.left(20) << Result::BadKey;
}

void TestSignature::onlyTheMakersSignatureOfTheFilePasses()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, signature);
    QFETCH(QString, key);
    QFETCH(Result, expected);
    const SignatureCheck::Outcome outcome = SignatureCheck::verifyData(data, signature, key);
    QCOMPARE(outcome.result, expected);
    QCOMPARE(outcome.valid(), expected == Result::Valid);
    // The comment is compared only after a valid check. Every valid row was signed with the
    // default comment of Signing, so one text fits them all.
    if (outcome.valid())
        QCOMPARE(outcome.trustedComment, QStringLiteral("timestamp:1700000000\tfile:tool hashed"));
}

void TestSignature::filesAreCheckedAsTheyLieOnDisk_data()
{
    QTest::addColumn<QByteArray>("algorithm");
    QTest::addColumn<bool>("spoiled"); // a late bit of the file flipped after signing
    QTest::addColumn<Result>("expected");
    QTest::newRow("prehashed") << QByteArray("ED") << false << Result::Valid;
    QTest::newRow("older form") << QByteArray("Ed") << false << Result::Valid;
    QTest::newRow("prehashed, spoiled") << QByteArray("ED") << true << Result::Mismatch;
    QTest::newRow("older form, spoiled") << QByteArray("Ed") << true << Result::Mismatch;
}

void TestSignature::filesAreCheckedAsTheyLieOnDisk()
{
    QFETCH(QByteArray, algorithm);
    QFETCH(bool, spoiled);
    QFETCH(Result, expected);
    // More than one piece of reading.
    QByteArray content(300000, Qt::Uninitialized);
    // The pattern repeats every 256 bytes and gives the uninitialised buffer a content that is the
    // same on every run.
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = char(i * 7);
    // The fetched variable hides the function of the same name, so the call needs the leading
    // colons.
    const QByteArray signature = minisig(m_maker, content, ::algorithm(algorithm));
    // The flip comes after signing and lies far into the file, so a check that read only the first
    // piece would miss it. Byte 250000 is 0xf0 and turns into 0x70.
    if (spoiled)
        content[250000] = char(content[250000] ^ 0x80);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tool"));
    writeBytes(path, content);
    QCOMPARE(SignatureCheck::verifyFile(path, signature, m_maker.keyLine()).result, expected);
    // The signature and key are good for some file, so the missing file alone decides the result.
    QCOMPARE(SignatureCheck::verifyFile(dir.filePath(QStringLiteral("absent")), signature,
                                        m_maker.keyLine())
                 .result,
             Result::Unreadable);
}

void TestSignature::signaturesOfTheMinisignToolPass()
{
    // A missing tool fails the test and does not skip it, so an incomplete setup gets noticed.
    QVERIFY2(!minisignProgram().isEmpty(), "minisign is missing: run scripts/install-deps.sh");
    QTemporaryDir dir;
    const QString pub = dir.filePath(QStringLiteral("maker.pub"));
    const QString sec = dir.filePath(QStringLiteral("maker.key"));
    const QString file = dir.filePath(QStringLiteral("Brindlemar.update.exe"));
    writeBytes(file, "the update package\n");
    // -G makes a key pair and -W leaves the secret key without a password, so neither this call
    // nor the signing below has one to ask for.
    QVERIFY(runMinisign({"-G", "-W", "-p", pub, "-s", sec}));
    const QString key = QString::fromUtf8(readBytes(pub));

    // The tool's own form today, its older form, and a comment of the maker's.
    const QList<QStringList> signings{
        {},
        {"-l"},
        {"-t", "release 8.8.1069"},
    };
    for (const QStringList &extra : signings) {
        // Each round signs the same file again and replaces the .minisig beside it, so the
        // signature has to be read back inside the loop.
        QVERIFY(runMinisign(QStringList{"-S", "-s", sec, "-m", file} + extra));
        const QByteArray signature = readBytes(file + ".minisig");
        const SignatureCheck::Outcome outcome = SignatureCheck::verifyFile(file, signature, key);
        // A failure prints the extra options and the whole signature text, which tell the rounds
        // apart.
        QVERIFY2(outcome.valid(), qPrintable(extra.join(u' ') + u' ' + QString::fromUtf8(signature)));
        if (extra.contains("-t"))
            QCOMPARE(outcome.trustedComment, QStringLiteral("release 8.8.1069"));
        // The same signature does not pass for a key of another maker.
        QCOMPARE(SignatureCheck::verifyFile(file, signature, m_other.keyLine()).result,
                 Result::OtherKey);
    }
}

QTEST_GUILESS_MAIN(TestSignature)
#include "tst_signature.moc"
