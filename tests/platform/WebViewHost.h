#pragma once

#include "platform/web/QtWebView.h"
#include "support/TestHttpServer.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

// What the web view's engine suites share: a recorder of one view's events
// and a shown window that holds a view, over the real engine.

inline constexpr int LoadTimeoutMs = 15000;

// Every event of one view, in order, as short texts.
class Recorder : public QObject
{
public:
    explicit Recorder(WebView *view)
    {
        connect(view, &WebView::statusTextChange, this,
                [this](const QString &text) { log << QStringLiteral("status:") + text; });
        connect(view, &WebView::progressChange, this, [this](int progress, int max) {
            log << QStringLiteral("progress:%1/%2").arg(progress).arg(max);
        });
        connect(view, &WebView::downloadComplete, this, [this] { log << QStringLiteral("download"); });
        connect(view, &WebView::navigateComplete, this, [this, view] {
            log << QStringLiteral("navigate:") + view->LocationURL();
        });
        connect(view, &WebView::documentComplete, this, [this] { log << QStringLiteral("document"); });
        connect(view, &WebView::navigateError, this, [this] { log << QStringLiteral("error"); });
        connect(view, &WebView::onQuit, this, [this] { log << QStringLiteral("quit"); });
        connect(view, &WebView::onToolBar, this,
                [this](bool visible) { log << QStringLiteral("toolbar:%1").arg(visible); });
        connect(view, &WebView::windowClosing, this, [this](bool isChild, bool *cancel) {
            log << QStringLiteral("closing:%1").arg(isChild);
            *cancel = cancelClose;
        });
    }

    int count(const QString &entry) const { return int(log.count(entry)); }
    int countPrefix(const QString &prefix) const
    {
        return int(std::count_if(log.begin(), log.end(),
                                 [prefix](const QString &e) { return e.startsWith(prefix); }));
    }
    bool waitFor(const QString &entry, int timeoutMs = LoadTimeoutMs)
    {
        return EngineWait::until([this, entry] { return log.contains(entry); }, timeoutMs);
    }

    QStringList log;
    bool cancelClose = false;
};

// A shown window holding one view; the window owns the view.
struct Host {
    Host()
        : window(std::make_unique<QWidget>())
        , view(new QtWebView(window.get()))
        , events(view)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view->widget());
        window->resize(640, 480);
        window->show();
    }

    // Navigates and waits for the end of the load.
    bool load(const QString &text)
    {
        events.log.clear();
        view->navigate(text);
        return events.waitFor(QStringLiteral("download"));
    }

    std::unique_ptr<QWidget> window;
    QtWebView *view;
    Recorder events;
};
