// The yardstick for whole-program figures: nothing but Qt WebEngine views
// showing the addresses given on the command line. One address: one view,
// as the browser's start-up is measured against; every window a page opens
// (window.open, a link aimed at a new window) becomes a further maximised
// top-level view, as the browser's ten-window runs are measured against.
// "--mdi" and one address: the view and every window its page opens are
// maximised children of one maximised MDI area, as the browser's MDI mode
// is measured against. Four addresses: a 2 x 2 grid of views in one maximised window, as the
// review window is measured against; it prints "command <seconds>" (the
// monotonic clock) just before it makes the views. With "--profile DIR"
// first, the views keep cookies, site storage and cache on disk in DIR, as
// the browser's profile does; without it they keep nothing.
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <memory>
#include <cstdio>
#include <unistd.h>

namespace {

// The profile of every view: a disk-backed one with --profile, else the
// engine's default, which keeps nothing.
QWebEngineProfile *g_profile = nullptr;

// A view over the run's profile.
QWebEngineView *newView()
{
    auto *view = new QWebEngineView;
    if (g_profile)
        view->setPage(new QWebEnginePage(g_profile, view));
    return view;
}

// The engine makes its drawing surface once the page has a renderer, after
// the view is shown; the window is then made anew and would lose its
// maximised state. The browser windows keep it the same way.
class KeepMaximised : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WinIdChange) {
            QWindow *native = static_cast<QWidget *>(watched)->windowHandle();
            if (native && native->handle())
                native->setWindowStates(Qt::WindowMaximized);
        }
        return false;
    }
};

// A top-level view that opens each of its page's new-window requests in a
// view like itself, as a browser with no policy of its own would.
QWebEngineView *newTopLevelView()
{
    auto *view = newView();
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->installEventFilter(new KeepMaximised(view));
    QObject::connect(view->page(), &QWebEnginePage::newWindowRequested, view,
                     [](QWebEngineNewWindowRequest &request) {
                         QWebEngineView *opened = newTopLevelView();
                         opened->resize(1024, 768);
                         opened->showMaximized();
                         request.openIn(opened->page());
                     });
    QObject::connect(view->page(), &QWebEnginePage::windowCloseRequested, view,
                     &QWidget::close);
    return view;
}

// A view in a maximised child of `area`; its page's new-window requests
// open in further children.
QWebEngineView *newChildView(QMdiArea *area)
{
    auto *view = newView();
    QMdiSubWindow *child = area->addSubWindow(view);
    child->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(view->page(), &QWebEnginePage::newWindowRequested, view,
                     [area](QWebEngineNewWindowRequest &request) {
                         request.openIn(newChildView(area)->page());
                     });
    QObject::connect(view->page(), &QWebEnginePage::windowCloseRequested, child,
                     &QWidget::close);
    // Restored, a child has the browser's MDI child size (923 x 617 pixels at
    // 96 dpi). Left to its own size hint it would shrink to a caption when the
    // next child takes the maximised state, and its page would stop drawing,
    // which the browser's children, restored to their design size, do not.
    child->resize(923, 617);
    child->showMaximized();
    return view;
}

} // namespace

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
        g_profile = profile.get();
        urls = urls.mid(2);
    }
    const bool mdi = !urls.isEmpty() && urls.first() == QLatin1String("--mdi");
    if (mdi)
        urls.removeFirst();
    if ((urls.size() != 1 && urls.size() != 4) || (mdi && urls.size() != 1)) {
        std::fprintf(stderr, "usage: bare_engine [--profile DIR] [--mdi] URL | bare_engine URL1 URL2 URL3 URL4\n");
        return 2;
    }
    if (mdi) {
        QMainWindow frame;
        frame.installEventFilter(new KeepMaximised(&frame));
        auto *area = new QMdiArea(&frame);
        frame.setCentralWidget(area);
        frame.resize(1024, 768);
        frame.showMaximized();
        newChildView(area)->load(QUrl::fromUserInput(urls.at(0)));
        return app.exec();
    }
    if (urls.size() == 1) {
        // The browser opens maximised; so does the bare view, so that both
        // engines draw the same screen area under a window manager.
        QWebEngineView *view = newTopLevelView();
        view->resize(1024, 768);
        view->load(QUrl::fromUserInput(urls.at(0)));
        view->showMaximized();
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
        QWebEngineView *view = newView();
        grid->addWidget(view, i / 2, i % 2);
        view->load(QUrl::fromUserInput(urls.at(i)));
    }
    // The review window's restored size, shown maximised as it is.
    window.resize(918, 645);
    window.showMaximized();
    return app.exec();
}
