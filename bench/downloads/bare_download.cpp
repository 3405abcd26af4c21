// The yardstick for the download benchmark: a bare Qt WebEngine view that
// shows the page PAGE, then goes to FILE as a link on it would, and saves
// the download as PATH with nothing of the browser around it. Prints
// "seconds <s>" from leaving the page to the download's end, or
// "failed <state>".
//
//   bare_download PAGE FILE PATH
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: bare_download PAGE FILE PATH\n");
        return 2;
    }
    int result = 1;
    QWebEngineView view;
    QElapsedTimer clock;
    QObject::connect(view.page()->profile(), &QWebEngineProfile::downloadRequested, &app,
                     [&](QWebEngineDownloadRequest *download) {
                         const QFileInfo target(args.at(3));
                         download->setDownloadDirectory(target.absolutePath());
                         download->setDownloadFileName(target.fileName());
                         QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, &app,
                                          [&, download] {
                                              if (download->state() == QWebEngineDownloadRequest::DownloadCompleted) {
                                                  std::printf("seconds %.6f\n", double(clock.nsecsElapsed()) / 1e9);
                                                  result = 0;
                                              } else {
                                                  std::printf("failed %d\n", int(download->state()));
                                              }
                                              std::fflush(stdout);
                                              app.quit();
                                          });
                         download->accept();
                     });
    // From a page of the server, as the browser's probe goes.
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&](bool) {
        if (clock.isValid())
            return;
        clock.start();
        view.load(QUrl(args.at(2)));
    });
    view.load(QUrl(args.at(1)));
    app.exec();
    return result;
}
