/*
 * Shows the program's downloads as a list window with one row and progress bar per download. The
 * rows follow the shared download list: those present are added at construction, later ones come
 * and go through its signals, and each download's own signals refresh its row. m_rows ties
 * downloads to rows in both directions, and the buttons act on whichever download belongs to the
 * current row. The form only displays and commands downloads; closing it deletes the form and
 * leaves them running.
 */
#include "downloads/DownloadsForm.h"

#include "controls/WindowIcon.h"
#include "controls/WindowKeys.h"
#include "controls/WindowLook.h"
#include "downloads/DownloadsTexts.h"
#include "platform/desktop/DesktopOpener.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/DownloadTexts.h"
#include "platform/net/FileDownloads.h"
#include "program/Program.h"
#include "store/Identity.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QStyle>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Column indexes; their order must match the header labels and the column count set in build().
enum Column { NameColumn, SizeColumn, ProgressColumn };

QString sizeText(const FileDownload &download)
{
    if (download.isRunning())
        return DownloadTexts::progress(download);
    // A completed download whose total was never known falls through to the bytes received, as do
    // those that ended early.
    if (download.state() == FileDownload::State::Completed && download.totalBytes() > 0)
        return DownloadTexts::size(download.totalBytes());
    return DownloadTexts::size(download.receivedBytes());
}

} // namespace

// Centres the frame on the owner, or on the screen without one, then pushes it back inside the
// screen. With a 1920x1080 screen at 0,0, a 620x320 frame and an 800x600 owner at 1500,100, the
// centred x is 1899 - 310 = 1589, cut to 1919 + 1 - 620 = 1300; y stays 399 - 160 = 239. For a
// frame larger than the screen, std::max keeps the upper bound from falling below the lower, which
// std::clamp requires, and the top left corner stays in view.
QPoint downloadsWindowPlace(const QRect &owner, const QRect &screen, const QSize &frame)
{
    const QRect area = owner.isValid() ? owner : screen;
    QPoint place = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
    place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
    place.setY(std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    return place;
}

DownloadsForm::DownloadsForm(Program &program, QWidget *from)
    : QWidget(nullptr, Qt::Window)
    , m_program(program)
    , m_downloads(program.services().fileDownloads)
{
    setObjectName(QStringLiteral("DownloadsForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowLook::apply(this);
    WindowKeys::closeOnEscape(this);
    applyWindowIcon(this, QStringLiteral("SETICO"), false);
    setWindowTitle(QLatin1String(Identity::Title) + QLatin1String(DownloadsTexts::CaptionSuffix));
    build();

    for (FileDownload *download : m_downloads.downloads())
        addRow(download);
    // A download added while the window is open also becomes the current row, unlike those filled
    // in above, of which only the last is chosen.
    connect(&m_downloads, &FileDownloadList::added, this, [this](FileDownload *download) {
        addRow(download);
        choose(download);
    });
    connect(&m_downloads, &FileDownloadList::removed, this, &DownloadsForm::removeRow);
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(m_list->topLevelItemCount() - 1));
    // An empty list never changes its current item, so the buttons need this call to start out
    // disabled.
    updateButtons();
    resize(620, 320);
    // Must follow resize(), as the place is worked out from the frame's size.
    placeOver(from);
}

void DownloadsForm::placeOver(QWidget *from)
{
    QWidget *owner = from ? from->window() : nullptr;
    const QScreen *screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    move(downloadsWindowPlace(owner ? owner->frameGeometry() : QRect(), screen->availableGeometry(),
                              frameGeometry().size()));
}

void DownloadsForm::build()
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("LST_DOWNLOADS"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QLatin1String(DownloadsTexts::NameColumn),
                             QLatin1String(DownloadsTexts::SizeColumn),
                             QLatin1String(DownloadsTexts::ProgressColumn)});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);
    // The width is fixed because updateRow() cuts the outcome text to it; a column following its
    // contents would leave that text without a firm limit.
    m_list->header()->setSectionResizeMode(ProgressColumn, QHeaderView::Fixed);
    m_list->header()->resizeSection(ProgressColumn, 180);

    auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QLatin1String(text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_open = button("CMD_OPEN", DownloadsTexts::Open);
    m_showInFolder = button("CMD_SHOWFOLDER", DownloadsTexts::ShowInFolder);
    m_cancel = button("CMD_CANCEL", DownloadsTexts::Cancel);
    m_clear = button("CMD_CLEAR", DownloadsTexts::ClearList);
    QPushButton *close = button("CMD_CLOSE", DownloadsTexts::Close);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_open, m_showInFolder, m_cancel})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_clear);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    connect(m_open, &QPushButton::clicked, this, &DownloadsForm::openChosen);
    connect(m_showInFolder, &QPushButton::clicked, this, &DownloadsForm::showChosenInFolder);
    connect(m_cancel, &QPushButton::clicked, this, &DownloadsForm::cancelChosen);
    // No row is touched here: rows leave through removeRow() when the list reports a removal or a
    // download is destroyed.
    connect(m_clear, &QPushButton::clicked, this, [this] { m_downloads.removeEnded(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &DownloadsForm::updateButtons);
    connect(m_list, &QTreeWidget::itemActivated, this, [this] { openChosen(); });
}

// Looks the row up backwards in m_rows; null when no row is current or the row is no longer in the
// map.
FileDownload *DownloadsForm::chosen() const
{
    const QTreeWidgetItem *current = m_list->currentItem();
    return current ? m_rows.key(const_cast<QTreeWidgetItem *>(current), nullptr) : nullptr;
}

void DownloadsForm::choose(FileDownload *download)
{
    if (QTreeWidgetItem *row = m_rows.value(download))
        m_list->setCurrentItem(row);
}

void DownloadsForm::addRow(FileDownload *download)
{
    // A second row for the same download would replace the first in m_rows and leave it orphaned
    // in the list.
    if (!download || m_rows.contains(download))
        return;
    auto *row = new QTreeWidgetItem(m_list);
    auto *bar = new QProgressBar(m_list);
    bar->setRange(0, 100);
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignCenter);
    m_list->setItemWidget(row, ProgressColumn, bar);
    m_rows.insert(download, row);
    connect(download, &FileDownload::progressed, this, [this, download] { updateRow(download); });
    // Ending changes which actions are possible, so the buttons are refreshed too; mere progress
    // doesn't affect them.
    connect(download, &FileDownload::ended, this, [this, download] {
        updateRow(download);
        updateButtons();
    });
    // By the time destroyed arrives the FileDownload part is gone, so removeRow() may use the
    // pointer only as a key and as a QObject.
    connect(download, &QObject::destroyed, this, [this, download] { removeRow(download); });
    updateRow(download);
}

void DownloadsForm::removeRow(FileDownload *download)
{
    // Taken out of the map before deletion, so that a change of current item during the delete
    // can't find the download again. A second call for the same download takes null, and deleting
    // that does nothing.
    delete m_rows.take(download);
    download->disconnect(this);
    updateButtons();
}

void DownloadsForm::updateRow(FileDownload *download)
{
    QTreeWidgetItem *row = m_rows.value(download);
    if (!row)
        return;
    row->setText(NameColumn, download->fileName());
    row->setToolTip(NameColumn, QDir::toNativeSeparators(download->path()));
    row->setText(SizeColumn, sizeText(*download));
    auto *bar = qobject_cast<QProgressBar *>(m_list->itemWidget(row, ProgressColumn));
    if (!bar)
        return;
    // Zero or less means the size is unknown. Otherwise the percentage is rounded down: 500 of
    // 1200 bytes gives 50000 / 1200 = 41.
    const qint64 total = download->totalBytes();
    if (download->isRunning()) {
        // Without a size the bar only shows that something is under way.
        bar->setRange(0, total > 0 ? 100 : 0);
        bar->setValue(total > 0 ? int(download->receivedBytes() * 100 / total) : 0);
        bar->setFormat(QStringLiteral("%p %"));
        return;
    }
    // Leaves the busy display an unknown size may have set; anything but a completed download
    // drops back to an empty bar.
    bar->setRange(0, 100);
    bar->setValue(download->state() == FileDownload::State::Completed ? 100 : 0);
    // A long reason is cut to the column on one line; the tip has it whole.
    const QString outcome = DownloadTexts::progress(*download);
    const int frame = bar->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, bar);
    // With a frame width of 1, the 180-pixel column leaves 180 - 2 - 8 = 170 pixels for the text.
    const int room = m_list->header()->sectionSize(ProgressColumn) - 2 * frame - 8;
    QString shown = bar->fontMetrics().elidedText(outcome, Qt::ElideRight, room);
    bar->setFormat(shown.replace(QLatin1Char('%'), QStringLiteral("%%")));
    bar->setToolTip(outcome);
    // The bar covers the cell, so both carry the full text.
    row->setToolTip(ProgressColumn, outcome);
}

void DownloadsForm::updateButtons()
{
    const FileDownload *download = chosen();
    const bool completed = download && download->state() == FileDownload::State::Completed;
    m_open->setEnabled(completed);
    m_showInFolder->setEnabled(completed);
    m_cancel->setEnabled(download && download->isRunning());
}

void DownloadsForm::openChosen()
{
    FileDownload *download = chosen();
    // Activating a row comes here without passing the button, so its disabled state is no
    // protection and the download's state is tested again.
    if (!download || download->state() != FileDownload::State::Completed)
        return;
    if (!m_program.services().opener->openFile(download->path()))
        m_program.dialogs().message(this,
                                    QLatin1String(DownloadsTexts::NotOpened)
                                        .arg(QDir::toNativeSeparators(download->path())),
                                    QLatin1String(Identity::Title));
}

void DownloadsForm::showChosenInFolder()
{
    FileDownload *download = chosen();
    if (!download || download->state() != FileDownload::State::Completed)
        return;
    const QString folder = QFileInfo(download->path()).absolutePath();
    if (!m_program.services().opener->openFolder(folder))
        m_program.dialogs().message(this,
                                    QLatin1String(DownloadsTexts::FolderNotShown)
                                        .arg(QDir::toNativeSeparators(folder)),
                                    QLatin1String(Identity::Title));
}

void DownloadsForm::cancelChosen()
{
    // The row isn't changed here; it follows through the download's progressed and ended signals.
    if (FileDownload *download = chosen(); download && download->isRunning())
        download->cancel();
}
