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

void UpdateCheckControl::GetSync(const QString &GetURL)
{
    Download *download =
        m_program.services().downloads->get(QUrl(GetURL), UpdateFiles::ReplyMaxBytes, this);
    // The reply is handled once the download has wound up, never inside the
    // network code's own call: the handler may ask the user a question.
    connect(download, &Download::finished, this, [this](const QByteArray &body) {
        const QString text = ReplyText(body);
        QTimer::singleShot(0, this, [this, text] { complete(text); });
    });
    connect(download, &Download::failed, this, [this] {
        QTimer::singleShot(0, this, [this] { complete(QString()); });
    });
}

QString UpdateCheckControl::SplitDataUpdater(const QString &SourceData, const QString &DataToSplit)
{
    return ::SplitDataUpdater(SourceData, DataToSplit);
}

void UpdateCheckControl::complete(const QString &text)
{
    SetVersionAvail(SplitDataUpdater(text, QStringLiteral("version=")));
    SetUpdateAvail(SplitDataUpdater(text, QStringLiteral("patch=")));
    SetDownloadAvail(SplitDataUpdater(text, QStringLiteral("download=")));
    Q_EMIT GetSyncFromServer(text);
}
