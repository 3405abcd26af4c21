// What the engine leaves to the view's host: logins, certificate errors,
// permissions, a renderer that ended and a page's own print request.
#include "platform/web/QtWebView.h"

#include "platform/desktop/CertificateTexts.h"
#include "platform/web/WebCertificate.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPageNotice.h"
#include "platform/web/WebPermission.h"
#include "platform/web/WebSiteDecisions.h"
#include "platform/web/WebViewWidget.h"

#include <QAuthenticator>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEngineDownloadRequest>
#include <QWebEngineHistory>
#include <QWebEngineProfile>

namespace {

const QString CrashHeading = QStringLiteral("This page stopped working");
const QString CrashText = QStringLiteral(
    "The process that showed this page has ended, so the page can no longer be shown. "
    "Reload it to show it again.");
const QString Reload = QStringLiteral("Reload");

// The site as the user knows it: its host, and its port when it names one.
QString siteName(const QUrl &origin)
{
    const QString host = origin.host().isEmpty() ? origin.toString() : origin.host();
    return origin.port() == -1 ? host : host + QLatin1Char(':') + QString::number(origin.port());
}

QString loginKey(bool proxy, const QString &host, const QString &realm)
{
    return (proxy ? QStringLiteral("proxy ") : QStringLiteral("site ")) + host.toLower()
        + QLatin1Char('\n') + realm;
}

} // namespace

void QtWebView::connectQuestions()
{
    WebPage *page = m_page;
    connect(page, &QWebEnginePage::authenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator) {
                onLoginRequired(url, authenticator, false, QString());
            });
    connect(page, &QWebEnginePage::proxyAuthenticationRequired, this,
            [this](const QUrl &url, QAuthenticator *authenticator, const QString &proxyHost) {
                onLoginRequired(url, authenticator, true, proxyHost);
            });
    connect(page, &QWebEnginePage::certificateError, this, &QtWebView::onCertificateError);
    WebPermission::follow(page, this, [this](const WebPermission::Request &request) {
        onPermissionRequested(request);
    });
    connect(page, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                onRenderProcessEnded(int(status));
            });
    // The page's own print request gets the same dialog as the menu's Print;
    // from the event loop, not from inside the engine's call. Requests made
    // while one is being answered are dropped, so a page cannot stack
    // dialogs up by asking in a loop.
    connect(page, &QWebEnginePage::printRequested, this, [this] {
        if (m_pagePrint)
            return;
        m_pagePrint = true;
        QTimer::singleShot(0, this, [this] {
            QPointer<QtWebView> self(this);
            print();
            if (self)
                m_pagePrint = false;
        });
    });
}

WebPageNotice *QtWebView::notice() const
{
    return m_notice;
}

Dialogs *QtWebView::dialogs() const
{
    return m_dialogs ? m_dialogs() : nullptr;
}

QWidget *QtWebView::questionParent() const
{
    return m_view ? m_view->window() : nullptr;
}

void QtWebView::onLoginRequired(const QUrl &url, QAuthenticator *authenticator, bool proxy,
                                const QString &proxyHost)
{
    Dialogs::LoginRequest request;
    request.proxy = proxy;
    request.host = proxy ? proxyHost : siteName(url);
    request.realm = authenticator->realm();
    const QString key = loginKey(request.proxy, request.host, request.realm);
    const auto given = m_loginsGiven.constFind(key);
    request.retry = given != m_loginsGiven.constEnd();
    if (request.retry)
        request.user = *given;

    // The engine waits for the answer; an authenticator left as it came
    // would send an empty name and password, and be asked again at once.
    QPointer<QtWebView> self(this);
    Dialogs *answerer = dialogs();
    const std::optional<Dialogs::Login> login =
        answerer ? answerer->askLogin(questionParent(), request) : std::nullopt;
    if (!self || !m_page)
        return;
    if (!login) {
        // A null authenticator cancels: the engine shows the server's own page.
        *authenticator = QAuthenticator();
        m_loginsGiven.remove(key);
        return;
    }
    authenticator->setUser(login->user);
    authenticator->setPassword(login->password);
    m_loginsGiven.insert(key, login->user);
}

void QtWebView::onCertificateError(const QWebEngineCertificateError &error)
{
    QWebEngineCertificateError answer = error;
    const QString key =
        WebSiteDecisions::certificateKey(error.url().host(), error.certificateChain(), int(error.type()));
    if (error.isOverridable() && WebSiteDecisions::of(m_profile).certificateAllowed(key)) {
        answer.acceptCertificate();
        return;
    }
    const WebCertificate::Error facts{error.url(), int(error.type()), error.description(),
                                      error.isOverridable(), error.certificateChain()};
    m_refused = RefusedCertificate{
        error.url(), WebCertificate::describe(facts, QDateTime::currentDateTime()), key, false};
    // A silent view asks nothing; there is nothing to ask when the engine
    // allows no way past.
    if ((m_page && m_page->isSilent()) || !error.isOverridable()) {
        answer.rejectCertificate();
        return;
    }
    // Asked from the event loop: the engine holds the load meanwhile.
    answer.defer();
    QTimer::singleShot(0, this, [this, answer, problem = m_refused->problem, key] {
        askCertificate(answer, problem, key);
    });
}

void QtWebView::askCertificate(QWebEngineCertificateError error, const Dialogs::CertificateProblem &problem,
                               const QString &decisionKey)
{
    if (!hasPage()) {
        error.rejectCertificate();
        return;
    }
    QPointer<QtWebView> self(this);
    Dialogs *answerer = dialogs();
    const Dialogs::CertificateAnswer answer = answerer
        ? answerer->askCertificate(questionParent(), problem)
        : Dialogs::CertificateAnswer::goBack;
    if (!self || !hasPage()) {
        error.rejectCertificate();
        return;
    }
    if (answer == Dialogs::CertificateAnswer::Continue && problem.overridable) {
        WebSiteDecisions::of(m_profile).allowCertificate(decisionKey);
        m_refused.reset();
        error.acceptCertificate();
        return;
    }
    m_refused = RefusedCertificate{error.url(), problem, decisionKey, true};
    error.rejectCertificate();
}

// The refused load has ended in the engine's error page, which only says the
// site could not be reached; the notice says why.
void QtWebView::onCertificateRefused()
{
    if (!m_refused || !hasPage())
        return;
    if (m_refused->goBack && m_page->history()->canGoBack()) {
        m_refused.reset();
        QTimer::singleShot(0, this, [this] { goBack(); });
        return;
    }
    showCertificateNotice();
}

void QtWebView::showCertificateNotice()
{
    const RefusedCertificate refused = *m_refused;
    m_refused.reset();
    const Dialogs::CertificateProblem &problem = refused.problem;
    const QString text = CertificateTexts::problemList(problem) + QStringLiteral("\n\n")
        + CertificateTexts::IssuedTo + QLatin1Char(' ') + problem.issuedTo + QLatin1Char('\n')
        + CertificateTexts::IssuedBy + QLatin1Char(' ') + problem.issuedBy + QLatin1Char('\n')
        + CertificateTexts::Valid + QLatin1Char(' ') + problem.validity + QStringLiteral("\n\n")
        + CertificateTexts::advice(problem.overridable);
    QList<WebPageNotice::Button> buttons{
        {QStringLiteral("goBack"), CertificateTexts::goBack, [this] { leaveRefusedPage(); }}};
    if (problem.overridable) {
        buttons.append({QStringLiteral("continue"), CertificateTexts::Continue,
                        [this, key = refused.decisionKey, url = refused.url] {
                            WebSiteDecisions::of(m_profile).allowCertificate(key);
                            if (m_page)
                                m_page->load(url);
                        }});
    }
    m_notice->present(QStringLiteral("certificateNotice"), CertificateTexts::heading(problem.host),
                      text, buttons);
}

void QtWebView::leaveRefusedPage()
{
    m_notice->dismiss();
    if (!goBack())
        navigate(QString());
}

void QtWebView::onPermissionRequested(const WebPermission::Request &request)
{
    // Answered from the event loop: the engine waits as long as needed.
    m_permissionQueue.append(request);
    if (m_permissionQueue.size() == 1)
        QTimer::singleShot(0, this, &QtWebView::answerPermissions);
}

// One question at a time, in the order the page asked; a request that the
// user has answered meanwhile gets that answer without another question.
void QtWebView::answerPermissions()
{
    while (!m_permissionQueue.isEmpty() && hasPage()) {
        const WebPermission::Request request = m_permissionQueue.first();
        const int kind = int(request.kind);
        WebSiteDecisions &decisions = WebSiteDecisions::of(m_profile);
        const bool remembered = WebPermission::remembered(request.kind);
        std::optional<bool> allowed;
        if (remembered)
            allowed = decisions.permission(request.origin, kind);
        // A call's camera and microphone together: what the user said of
        // each holds, so a camera refused is not given by the pair.
        if (!allowed)
            allowed = WebPermission::answerFromParts(request.kind, [&](WebPermission::Kind part) {
                return decisions.permission(request.origin, int(part));
            });
        if (!allowed) {
            QPointer<QtWebView> self(this);
            Dialogs *answerer = dialogs();
            allowed = answerer
                && answerer->askPermission(questionParent(), {siteName(request.origin),
                                                              WebPermission::text(request.kind)});
            if (!self || !hasPage())
                return;
            if (remembered)
                decisions.setPermission(request.origin, kind, *allowed);
            for (WebPermission::Kind part : WebPermission::partsOf(request.kind)) {
                if (!decisions.permission(request.origin, int(part)))
                    decisions.setPermission(request.origin, int(part), *allowed);
            }
        }
        m_permissionQueue.removeFirst();
        request.answer(*allowed);
    }
}

void QtWebView::onRenderProcessEnded(int status)
{
    Q_UNUSED(status) // crashed, killed or ended: the page is gone all the same
    m_pageGone = true;
    // A save of the page can no longer end; cancelled now, its file goes now,
    // not at the end of the run over whatever the user saved there since.
    if (m_pageSave && !m_pageSave->isFinished())
        m_pageSave->cancel();
    m_pageSave.clear();
    m_pendingSave.clear();
    Q_EMIT pageProcessEnded();
    if (!m_notice)
        return;
    m_notice->present(QStringLiteral("crashNotice"), CrashHeading, CrashText,
                      {{QStringLiteral("reload"), Reload, [this] { refresh(); }}});
}
