// The yardstick for whole-program figures: nothing but Qt WebEngine views
// showing the addresses given on the command line. One address: one view,
// as the browser's start-up is measured against. Four addresses: a 2 x 2
// grid of views in one maximised window, as the review window is measured
// against; it prints "command <seconds>" (the monotonic clock) just before
// it makes the views. With "--profile DIR" first, the views keep cookies,
// site storage and cache on disk in DIR, as the browser's profile does;
// without it they keep nothing.
#include <QApplication>
#include <QGridLayout>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include <memory>

#include <chrono>
#include <cstdio>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The same engine preparation as the program's own.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);

    QStringList urls = QCoreApplication::arguments().mid(1);
    std::unique_ptr<QWebEngineProfile> profile;
    if (urls.size() >= 2 && urls.at(0) == QLatin1String("--profile")) {
        profile = std::make_unique<QWebEngineProfile>(QStringLiteral("bare"));
        profile->setPersistentStoragePath(urls.at(1) + QStringLiteral("/data"));
        profile->setCachePath(urls.at(1) + QStringLiteral("/cache"));
        urls = urls.mid(2);
    }
    if (urls.size() != 1 && urls.size() != 4) {
        std::fprintf(stderr, "usage: bare_engine [--profile DIR] URL | bare_engine URL1 URL2 URL3 URL4\n");
        return 2;
    }
    if (urls.size() == 1) {
        // The browser opens maximised; so does the bare view, so that both
        // engines draw the same screen area under a window manager.
        QWebEngineView view;
        if (profile)
            view.setPage(new QWebEnginePage(profile.get(), &view));
        view.resize(1024, 768);
        view.load(QUrl::fromUserInput(urls.at(0)));
        view.showMaximized();
        return app.exec();
    }

    const double now = std::chrono::duration<double>(
                           std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("command %.6f\n", now);
    std::fflush(stdout);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto *view = new QWebEngineView(&window);
        grid->addWidget(view, i / 2, i % 2);
        view->load(QUrl::fromUserInput(urls.at(i)));
    }
    // The review window's restored size, shown maximised as it is.
    window.resize(918, 645);
    window.showMaximized();
    return app.exec();
}
