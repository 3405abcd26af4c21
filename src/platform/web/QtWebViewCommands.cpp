// The page commands of QtWebView: save, print, preview, page properties
// and the text-size steps.
#include "platform/web/QtWebView.h"

#include "platform/web/WebAddress.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPropertiesDialog.h"
#include "platform/web/WebViewWidget.h"
#include "platform/web/WebZoom.h"

#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineScript>

namespace {

const QString ArchiveFilter = QStringLiteral("Web Archive, single file (*.mhtml *.mht)");
const QString CompleteFilter = QStringLiteral("Web Page, complete (*.html *.htm)");

// A file name made of the page's name, without characters that would make
// it a path.
QString suggestedFileName(const QString &name)
{
    QString base = name;
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : base) {
        if (unsafe.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    base = base.trimmed().left(100);
    return base.isEmpty() ? QStringLiteral("page") : base;
}

} // namespace

bool QtWebView::savePage(const QString &path)
{
    // A page whose process has ended has nothing to save: the engine would
    // make an empty file and hold it open, and remove it at the end of the
    // run whatever the user saved there since.
    if (!hasPage() || m_page->url().isEmpty() || path.isEmpty() || m_pageGone)
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    const auto format = suffix == QLatin1String("html") || suffix == QLatin1String("htm")
        ? QWebEngineDownloadRequest::CompleteHtmlSaveFormat
        : QWebEngineDownloadRequest::MimeHtmlSaveFormat;
    m_pendingSave = path;
    m_page->save(path, format);
    return true;
}

bool QtWebView::saveAs()
{
    if (!hasPage() || m_page->url().isEmpty() || m_pageGone)
        return false;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QString filter = ArchiveFilter;
    QString path = QFileDialog::getSaveFileName(
        m_view->window(), QStringLiteral("Save Webpage"),
        QDir(folder).filePath(suggestedFileName(LocationName()) + QStringLiteral(".mhtml")),
        ArchiveFilter + QStringLiteral(";;") + CompleteFilter, &filter);
    if (path.isEmpty() || !hasPage())
        return true;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == CompleteFilter ? QStringLiteral(".html") : QStringLiteral(".mhtml");
    return savePage(path);
}

bool QtWebView::printInto(QPrinter *printer)
{
    if (!hasPage() || m_printing || !printer)
        return false;
    m_printing = true;
    m_view->print(printer);
    return true;
}

bool QtWebView::print()
{
    if (!hasPage() || m_page->url().isEmpty() || m_printing)
        return false;
    // The engine prints after print() returns; the printer lives until
    // printFinished.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), m_view->window());
    dialog.setWindowTitle(QStringLiteral("Print"));
    if (dialog.exec() != QDialog::Accepted || !hasPage())
        return true;
    // Into a PDF file the engine writes the file itself, its text kept as
    // text; its print into a printer sends pictures of the pages.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty()) {
        m_printing = true;
        m_page->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
        return true;
    }
    if (!printInto(printer.get()))
        return false;
    m_printer = std::move(printer);
    return true;
}

bool QtWebView::printPreview()
{
    if (!hasPage() || m_page->url().isEmpty() || m_printing)
        return false;
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, m_view->window());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *target) {
        // The preview paints synchronously; wait for the engine's print,
        // taking no user input meanwhile.
        QEventLoop loop;
        connect(m_view, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
        connect(m_view, &QObject::destroyed, &loop, &QEventLoop::quit);
        if (printInto(target))
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    });
    preview.exec();
    return true;
}

bool QtWebView::showProperties()
{
    if (!hasPage() || m_page->url().isEmpty())
        return false;
    const QString title = LocationName();
    const QUrl url = m_page->url();
    QPointer<QtWebView> self(this);
    m_page->runJavaScript(WebProperties::documentScript(), QWebEngineScript::ApplicationWorld,
                          [self, title, url](const QVariant &result) {
                              if (!self || !self->m_view)
                                  return;
                              auto *dialog = new WebPropertiesDialog(
                                  WebProperties::describe(title, url, result.toMap()),
                                  self->m_view->window());
                              dialog->open();
                          });
    return true;
}

bool QtWebView::zoomTo(int step)
{
    if (!WebZoom::factorForLevel(step))
        return false;
    m_zoomLevel = step;
    applyZoom();
    return true;
}
