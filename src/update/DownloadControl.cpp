/*
 * Fetches one address into a file and sees it through to the end of the program. beginDownload()
 * turns away an unusable address, starts the transfer and connects handlers that pass its events
 * on as the control's own signals. A transfer that ends with data queues runCompletionSteps(),
 * which tries to start the update package if one is present and then ends the program. The byte
 * count and target file live in the handlers' captures, not in members.
 */
#include "update/DownloadControl.h"

#include "store/BuildSettings.h"
#include "store/FileUtil.h"
#include "controls/Twips.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/Downloads.h"
#include "program/Program.h"
#include "update/DownloadText.h"
#include "update/UpdateFiles.h"
#include "update/UpdateTexts.h"
#include "update/VerifiedStart.h"

#include <QFile>
#include <QPalette>
#include <QTimer>

#include <memory>

namespace {

// Why `url` cannot be fetched at all; empty when it can be.
QString unfetchable(const QString &text, const QUrl &url)
{
    // Tested first so that a blank address gets its own message and is not quoted as a bad one.
    if (text.trimmed().isEmpty())
        return QLatin1String(UpdateTexts::NoDownloadAddress);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || !web || url.host().isEmpty())
        return QString::fromLatin1(UpdateTexts::NotWebAddress).arg(text);
    return {};
}

} // namespace

DownloadControl::DownloadControl(Program &program, QWidget *host)
    : QWidget(host)
    , m_program(program)
{
    setObjectName(QStringLiteral("CTL_DOWNUPDATE"));
    QPalette red = palette();
    red.setColor(QPalette::Window, Qt::red);
    setPalette(red);
    setAutoFillBackground(true);
    resize(Twips::toPixels(this, QSize(375, 375)));
    hide();
}

void DownloadControl::beginDownload(const QString &GetURL, const QString &SaveFile)
{
    const QUrl url(GetURL);
    if (const QString why = unfetchable(GetURL, url); !why.isEmpty()) {
        m_program.dialogs().message(window(),
                                    beginDownloadWarning(UpdateTexts::UnknownProtocolError, why),
                                    QLatin1String(UpdateTexts::WarningCaption),
                                    Dialogs::Icon::Critical);
        return;
    }

    Download *download =
        m_program.services().downloads->saveTo(url, SaveFile, BuildSettings::updateMaxBytes(), this);
    // The size at the end of the data, the count the completion goes by.
    auto ended = std::make_shared<qint64>(0);
    // The handlers run after beginDownload() has returned, so they share the count through the
    // pointer; a plain local would be gone by then.
    connect(download, &Download::progress, this,
            [this, ended](int status, qint64 received, qint64 total) {
                // Without this status the count stays 0, and the finished handler treats the
                // download as empty.
                if (status == Download::DataEnded)
                    *ended = received;
                if (const std::optional<QString> text = progressText(received, total))
                    Q_EMIT downloadProgress(*text);
            });
    connect(download, &Download::finished, this, [this, ended, SaveFile] {
        if (*ended == 0) {
            // An empty body is no download: the empty file it left goes.
            QFile::remove(SaveFile);
            Q_EMIT downloadError(SaveFile);
            return;
        }
        Q_EMIT downloadComplete(*ended, SaveFile);
        // Once the download has wound up: the steps may ask the user.
        QTimer::singleShot(0, this, &DownloadControl::runCompletionSteps);
    });
    connect(download, &Download::failed, this,
            [this, SaveFile] { Q_EMIT downloadError(SaveFile); });
}

// Called from the event loop, with the control as the timer's context, so the call is dropped if
// the control is destroyed first.
void DownloadControl::runCompletionSteps()
{
    // Whatever was downloaded, an update package lying ready is what starts.
    const QString package = UpdateFiles::packageFile(m_program.programFolder());
    if (!fileIsPresent(package)) {
        m_program.endNow();
        return;
    }
    // The program ends inside the callback, so it keeps running until the outcome is known.
    startVerified(m_program, package, m_program.update().packageUrl(), window(), this,
                  [this, package](bool started) {
                      // Emitted before endNow(), so that listeners hear of it while the program is
                      // still up.
                      if (!started)
                          Q_EMIT packageNotStarted(package);
                      m_program.endNow();
                  });
}
