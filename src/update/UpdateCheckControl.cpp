/*
 * Fetches the update reply and cuts it into the fields kept here. Success and failure of the
 * download both end in complete through a zero timer; it sets the fields before it emits
 * getSyncFromServer, so a listener can read them off the control.
 */
#include "update/UpdateCheckControl.h"

#include "controls/Twips.h"
#include "platform/net/Downloads.h"
#include "program/Program.h"
#include "update/UpdateFiles.h"
#include "update/UpdateReply.h"

#include <QPalette>
#include <QTimer>

UpdateCheckControl::UpdateCheckControl(Program &program, QWidget *host)
    : QWidget(host)
    , m_program(program)
{
    setObjectName(QStringLiteral("CTL_UPDATECHECK"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, Qt::darkGray);
    setPalette(grey);
    setAutoFillBackground(true);
    resize(Twips::toPixels(this, QSize(375, 375)));
    hide();
}

void UpdateCheckControl::getSync(const QString &GetURL)
{
    Download *download =
        m_program.services().downloads->get(QUrl(GetURL), UpdateFiles::ReplyMaxBytes, this);
    // The reply is handled once the download has wound up, never inside the
    // network code's own call: the handler may ask the user a question.
    connect(download, &Download::finished, this, [this](const QByteArray &body) {
        // Decoded at once and captured by value, since `body` is only a reference that need not
        // outlast the signal.
        const QString text = replyText(body);
        QTimer::singleShot(0, this, [this, text] { complete(text); });
    });
    connect(download, &Download::failed, this, [this] {
        // The empty text also clears the fields left by an earlier reply.
        QTimer::singleShot(0, this, [this] { complete(QString()); });
    });
}

QString UpdateCheckControl::splitDataUpdater(const QString &SourceData, const QString &DataToSplit)
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::splitDataUpdater(SourceData, DataToSplit);
}

void UpdateCheckControl::complete(const QString &text)
{
    setVersionAvail(splitDataUpdater(text, QStringLiteral("version=")));
    setUpdateAvail(splitDataUpdater(text, QStringLiteral("patch=")));
    setDownloadAvail(splitDataUpdater(text, QStringLiteral("download=")));
    Q_EMIT getSyncFromServer(text);
}
