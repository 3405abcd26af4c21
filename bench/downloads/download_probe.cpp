// One file download through the browser's own path, for the download
// benchmark: a web view of the program shows the page PAGE, then goes to
// FILE as a link on it would, the download is asked where to save
// (answered: PATH) and the engine writes it as for any page. Prints
// "seconds <s>" from leaving the page to the file under its name, or
// "failed <why>".
//
//   download_probe PAGE FILE PATH
#include "platform/Services.h"
#include "platform/desktop/Dialogs.h"
#include "platform/net/FileDownloads.h"
#include "platform/web/EngineSetup.h"
#include "program/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Answers the save dialog with one path and every question with Yes.
class AnsweringDialogs final : public Dialogs
{
public:
    explicit AnsweringDialogs(QString path) : m_path(std::move(path)) {}
    void message(QWidget *, const QString &text, const QString &, Icon) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    Answer ask(QWidget *, const QString &, const QString &, Icon, Answer) override { return Answer::Yes; }
    QString saveFileName(QWidget *, const QString &, const QString &) override { return m_path; }

private:
    QString m_path;
};

} // namespace

int main(int argc, char *argv[])
{
    prepareWebEngine();
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: download_probe PAGE FILE PATH\n");
        return 2;
    }
    QTemporaryDir scratch;
    int result = 1;
    {
        Program program(scratch.filePath(QStringLiteral("home")),
                        scratch.filePath(QStringLiteral("registry.sqlite3")));
        AnsweringDialogs dialogs(args.at(3));
        program.services().dialogs.replace(&dialogs);
        QElapsedTimer clock;
        QObject::connect(&program.services().fileDownloads, &FileDownloadList::added, &app,
                         [&](FileDownload *download) {
                             QObject::connect(download, &FileDownload::ended, &app, [&, download] {
                                 if (download->state() == FileDownload::State::Completed) {
                                     std::printf("seconds %.6f\n", double(clock.nsecsElapsed()) / 1e9);
                                     result = 0;
                                 } else {
                                     std::printf("failed %s\n", qPrintable(download->failure()));
                                 }
                                 std::fflush(stdout);
                                 app.quit();
                             });
                         });
        WebView *view = program.createWebView(nullptr);
        // From a page of the server, as a user clicks a link: the engine is
        // up and the site's page process runs.
        QObject::connect(view, &WebView::documentComplete, &app, [&, view] {
            if (clock.isValid())
                return;
            clock.start();
            view->navigate(args.at(2));
        });
        view->navigate(args.at(1));
        app.exec();
        delete view;
        program.services().dialogs.replace(nullptr);
    }
    return result;
}
