/*
 * Starts a program file after checking it against the signature fetched from beside its download
 * address; a file that does not pass is deleted. startVerified packs its arguments into a
 * Verification, which the callbacks carry by copy into check or refuse. Both report through
 * `done`, always from the event loop and not within startVerified's own call. The callbacks hang
 * on `context`: once that is destroyed, `done` is not called.
 */
#include "update/VerifiedStart.h"

#include "store/BuildSettings.h"
#include "store/Identity.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/Downloads.h"
#include "platform/desktop/ProcessLauncher.h"
#include "platform/net/SignatureCheck.h"
#include "program/Program.h"
#include "update/UpdateFiles.h"
#include "update/UpdateTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace {

QString reasonFor(SignatureCheck::Result result)
{
    using SignatureCheck::Result;
    // Valid falls out to the empty text. With no default label, the compiler can warn when a
    // result is added without a reason.
    switch (result) {
    case Result::Valid: break;
    case Result::NoKey: return QLatin1String(UpdateTexts::NoKey);
    case Result::BadKey: return QLatin1String(UpdateTexts::BadKey);
    case Result::Malformed: return QLatin1String(UpdateTexts::Malformed);
    case Result::UnknownAlgorithm: return QLatin1String(UpdateTexts::UnknownAlgorithm);
    case Result::OtherKey: return QLatin1String(UpdateTexts::OtherKey);
    case Result::Mismatch: return QLatin1String(UpdateTexts::Mismatch);
    case Result::CommentChanged: return QLatin1String(UpdateTexts::CommentChanged);
    case Result::Unreadable: return QLatin1String(UpdateTexts::Unreadable);
    }
    return {};
}

// What one check needs while it waits for the network. It is copied into each callback, so `path`
// and `done` live on, while `program` is a reference and must outlive them.
struct Verification {
    Program &program;
    QString path;
    // The user may close the window during the fetch; messages then have no parent.
    QPointer<QWidget> window;
    // Must hold a function, as it is called without a test and an empty one throws.
    std::function<void(bool)> done;

    void refuse(const QString &reason) const
    {
        // Removed before the message, which may stand open for a long time.
        QFile::remove(path);
        // Both texts go in with one arg call, so a "%2" in the file name is not taken for the
        // place of the reason.
        program.dialogs().message(window, QString::fromLatin1(UpdateTexts::NotStarted)
                                              .arg(UpdateFiles::fileName(path), reason),
                                  QLatin1String(Identity::Title), Dialogs::Icon::None);
        // Comes after the message, because the caller may end the program in it.
        done(false);
    }

    void check(const QByteArray &signature) const
    {
        const SignatureCheck::Outcome outcome =
            SignatureCheck::verifyFile(path, signature, BuildSettings::signingPublicKey());
        if (!outcome.valid()) {
            refuse(reasonFor(outcome.result));
            return;
        }
        // Adds the owner's right to execute and keeps the other permissions; a downloaded file may
        // lack it on Unix systems and could not be started. A refused file does not get this far.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner
                                        | QFileDevice::ExeUser);
        // Runs without arguments, in the file's own folder.
        const bool started = program.services().launcher->start(
            path, {}, QFileInfo(path).absolutePath());
        // Unlike a refusal, a failed start leaves the file in place.
        if (!started) {
            program.dialogs().message(
                window, QString::fromLatin1(UpdateTexts::StartFailed).arg(UpdateFiles::fileName(path)),
                QLatin1String(Identity::Title), Dialogs::Icon::None);
        }
        done(started);
    }
};

} // namespace

void startVerified(Program &program, const QString &path, const QString &address, QWidget *window,
                   QObject *context, std::function<void(bool)> done)
{
    // `done` is moved from here and must not be used again below.
    const Verification verification{program, path, window, std::move(done)};
    const QUrl signatureUrl = UpdateFiles::signatureUrl(address);
    if (signatureUrl.isEmpty()) {
        // Delayed although the reason is known already, so that `done` runs after the return here
        // as well.
        QTimer::singleShot(0, context, [verification] {
            verification.refuse(QLatin1String(UpdateTexts::NoAddress));
        });
        return;
    }
    Download *download =
        program.services().downloads->get(signatureUrl, UpdateFiles::SignatureMaxBytes, context);
    // Messages wait until the download has wound up.
    QObject::connect(download, &Download::finished, context,
                     [context, verification](const QByteArray &signature) {
                         // Captures the signature by value, as the reference need not outlast the
                         // signal.
                         QTimer::singleShot(0, context, [verification, signature] {
                             verification.check(signature);
                         });
                     });
    QObject::connect(download, &Download::failed, context,
                     [context, verification](const QString &why) {
                         // Puts the download's own words into the reason, which refuse then sets
                         // into its message.
                         const QString reason =
                             QString::fromLatin1(UpdateTexts::NoSignature).arg(why);
                         QTimer::singleShot(0, context,
                                            [verification, reason] { verification.refuse(reason); });
                     });
}
