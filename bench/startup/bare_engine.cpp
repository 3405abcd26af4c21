// The yardstick for start-up figures: nothing but one Qt WebEngine view
// showing the address given on the command line.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The same engine preparation as the program's own.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bare_engine URL\n");
        return 2;
    }
    // The browser opens maximised; so does the bare view, so that both
    // engines draw the same screen area under a window manager.
    QWebEngineView view;
    view.resize(1024, 768);
    view.load(QUrl::fromUserInput(args.at(1)));
    view.showMaximized();
    return app.exec();
}
