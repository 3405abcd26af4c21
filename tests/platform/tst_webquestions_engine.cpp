// What the engine leaves to the view's host, on the real engine: logins,
// certificate errors, permissions, an ended renderer and a page's own print.
#include "platform/Services.h"
#include "platform/web/QtWebView.h"
#include "platform/web/WebCertificate.h"
#include "platform/web/WebPageNotice.h"
#include "support/RecordingDialogs.h"
#include "support/RecordingNotifier.h"
#include "support/ScriptedHttpServer.h"
#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"
#include "support/TlsTestServer.h"

#include <QApplication>
#include <QLabel>
#include <QNetworkProxy>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>

#include <memory>

#include <signal.h>

namespace {

// A shown window with one view of a profile of its own, so that nothing the
// engine or the program remembers about a site carries over between tests.
struct Host {
    // Uses the given profile if there is one and otherwise makes its own. A shared profile stays
    // with the caller and has to outlive the host.
    explicit Host(RecordingDialogs *dialogs, QWebEngineProfile *shared = nullptr)
        : profile(shared ? nullptr : std::make_unique<QWebEngineProfile>())
        , window(std::make_unique<QWidget>())
        , view(new QtWebView(window.get(), shared ? shared : profile.get()))
    {
        // The view gets a function that returns a bare pointer, so the dialogs must live longer
        // than the host. The tests declare them first for this reason.
        view->setDialogs([dialogs] { return dialogs; });
        // Finished documents and ended loads are counted apart, because a load can also end
        // without a document, as one stopped by a certificate does. Tests wait for whichever count
        // tells them what they need.
        QObject::connect(view, &WebView::documentComplete, view, [this] { ++documents; });
        QObject::connect(view, &WebView::downloadComplete, view, [this] { ++loadsEnded; });
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view->widget());
        window->resize(640, 480);
        window->show();
    }

    // Navigates and waits for the end of the load.
    bool load(const QUrl &url)
    {
        // The count is taken before navigating, so the end of an earlier load cannot pass for the
        // end of this one. The result is false if the wait gives up.
        const int before = loadsEnded;
        view->navigate(url.toString());
        return EngineWait::until([this, before] { return loadsEnded > before; });
    }

    // An empty text means no notice is up, so a test can check for a certain notice or for none
    // with one comparison.
    QString noticeShown() const { return view->notice() ? view->notice()->shown() : QString(); }
    QPushButton *noticeButton(const char *name) const
    {
        // Null both when there is no notice and when the notice has no button of that name;
        // callers check it before they click.
        return view->notice() ? view->notice()->findChild<QPushButton *>(QString::fromLatin1(name))
                              : nullptr;
    }

    // The profile goes last: the engine wants its pages gone first.
    std::unique_ptr<QWebEngineProfile> profile;
    // Declared after the profile and therefore destroyed before it. The view is made with this
    // window as its parent and is not deleted by Host itself.
    std::unique_ptr<QWidget> window;
    QtWebView *view;
    int documents = 0;
    int loadsEnded = 0;
};

// Runs a script in the page and waits for its value as text. The engine answers later through the
// event loop, so a placeholder marks the time until then and is what comes back if the wait gives
// up. A script must not return that same text.
QString runScript(QtWebView *view, const QString &script)
{
    QString result = QStringLiteral("<no answer>");
    view->page()->runJavaScript(script, [&result](const QVariant &value) { result = value.toString(); });
    EngineWait::until([&result] { return result != QLatin1String("<no answer>"); });
    return result;
}

// A shown view of a session whose site may show notes, and whose notes go
// to a recording notifier.
struct NotifyingSession {
    // All members, the host's view included, exist before this body runs. The notifier and the
    // answer are still in place in time, because no page is loaded until the test does it.
    explicit NotifyingSession(bool refuse = false)
    {
        notifier.refuse = refuse;
        services.notifier.replace(&notifier);
        // A single yes is queued, for the one permission question a page with notes brings up.
        dialogs.permissionAnswers = {true};
    }
    // Comes first so that it is destroyed last: the view in host runs on the profile that belongs
    // to these services.
    PlatformServices services;
    RecordingNotifier notifier;
    RecordingDialogs dialogs;
    Host host {&dialogs, services.web.profile()};
};

} // namespace

// The tests share one shape. Answers are queued in a RecordingDialogs, a Host loads a page from a
// local server, and afterwards the recorded questions, the requests the server saw and the state
// of the view are compared. The engine works asynchronously, so each step waits for a condition,
// and a short pump follows where something must not happen.
class TestWebQuestionsEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void logins_data();
    void logins();
    void proxyLogin();
    void viewsOfTheProgramAskItsDialogs();
    void certificates_data();
    void certificates();
    void continuedHostHoldsForTheRun();
    void describeCertificate_data();
    void describeCertificate();
    void certificateNamesHost_data();
    void certificateNamesHost();
    void permissions_data();
    void permissions();
    void permissionsAskedOneAtATime();
    void permissionAnswersEndWithTheRun();
    void pageNotificationsReachTheDesktop();
    void aDesktopWithoutNotificationsShowsNone();
    void endedRendererOffersReload();
    void pagePrintOpensThePrintDialog();
    void pageThatAsksBeforeItIsLeftIsLeft_data();
    void pageThatAsksBeforeItIsLeftIsLeft();

private:
    // One server serves all the tests, so what it records adds up. A test that counts logins
    // clears the list first.
    TestHttpServer m_server;
};

void TestWebQuestionsEngine::initTestCase()
{
    // The pages of the later tests come from this server; if it cannot listen, this fails before
    // any of them runs.
    QVERIFY(m_server.isListening());
}

void TestWebQuestionsEngine::logins_data()
{
    QTest::addColumn<QStringList>("answers"); // "name:password", or "cancel"
    // One request goes out without a login, then one for each name and password given. Wrong then
    // right makes 1 + 2 = 3; wrong then cancel makes 1 + 1 = 2, as a cancel sends nothing.
    QTest::addColumn<int>("requests");        // that reached the server in all
    QTest::addColumn<QString>("title");

    QTest::newRow("right name and password") << QStringList{"user:secret"} << 2 << "Signed In";
    QTest::newRow("cancel shows the server's page") << QStringList{"cancel"} << 1 << "Not Signed In";
    QTest::newRow("wrong, then right") << QStringList{"user:wrong", "user:secret"} << 3 << "Signed In";
    QTest::newRow("wrong, then cancel") << QStringList{"user:wrong", "cancel"} << 2 << "Not Signed In";
}

// Each question is one answer of the user's; the server sees one request for
// each answer and the first, never a stream of empty logins.
void TestWebQuestionsEngine::logins()
{
    QFETCH(QStringList, answers);
    QFETCH(int, requests);
    QFETCH(QString, title);

    RecordingDialogs dialogs;
    for (const QString &answer : answers) {
        // A cancel is queued as an empty optional. Otherwise the name is what stands before the
        // first colon and the password all that follows it, further colons included.
        if (answer == QLatin1String("cancel"))
            dialogs.loginAnswers.append(std::nullopt);
        else
            dialogs.loginAnswers.append(
                Dialogs::Login{answer.section(QLatin1Char(':'), 0, 0), answer.section(QLatin1Char(':'), 1)});
    }
    m_server.logins.clear();
    Host host(&dialogs);
    QVERIFY(host.load(m_server.url("/login")));
    // Gives surplus questions or requests time to arrive, so that the exact counts below would
    // show them.
    EngineWait::pump(300);

    QCOMPARE(host.view->LocationName(), title);
    QCOMPARE(dialogs.logins.size(), answers.size());
    QCOMPARE(m_server.logins.size(), requests);
    // The first request goes out before anybody was asked and so carries no login.
    QVERIFY(m_server.logins.first().isEmpty());
    for (qsizetype i = 0; i < dialogs.logins.size(); ++i) {
        const Dialogs::LoginRequest &asked = dialogs.logins.at(i);
        // The site with its port: two servers of one host are told apart.
        QCOMPARE(asked.host, QStringLiteral("127.0.0.1:%1").arg(m_server.url("/").port()));
        QCOMPARE(asked.realm, QStringLiteral("Brindlemar Test"));
        QVERIFY(!asked.proxy);
        // Asked again, the user hears that the last answer was refused.
        QCOMPARE(asked.retry, i > 0);
        // A repeated question comes with the name typed last time; the first one has none to
        // offer.
        QCOMPARE(asked.user, i > 0 ? QStringLiteral("user") : QString());
        // Answer i leads to request i + 1, if it led to one at all. With wrong then cancel the
        // server has 2 entries: i = 0 is compared with entry 1, and i = 1, the cancel, has no
        // request to compare.
        if (i < m_server.logins.size() - 1) {
            const QByteArray typed = answers.at(i).toUtf8();
            QCOMPARE(m_server.logins.at(i + 1), "Basic " + typed.toBase64());
        }
    }
}

// The proxy is named as the one asking; it refuses every login here, and
// is asked again only as often as the user answers.
void TestWebQuestionsEngine::proxyLogin()
{
    ScriptedHttpServer proxy;
    const QByteArray refusal = "<html><title>Proxy Refused</title></html>";
    // A client asks a proxy for the full address, not just the path, so the scripted answer is
    // filed under the whole URL. The host name need not exist, since the proxy is the one
    // contacted.
    proxy.answer("http://brindlemar.test/",
                 "HTTP/1.1 407 Proxy Authentication Required\r\n"
                 "Proxy-Authenticate: Basic realm=\"Test Proxy\"\r\nContent-Type: text/html\r\n"
                 "Content-Length: " + QByteArray::number(refusal.size()) + "\r\nConnection: close\r\n\r\n"
                     + refusal);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy.url("/").port()));
    // The proxy setting belongs to the whole process. The guard resets it even when a check leaves
    // the test early, which would otherwise send the next tests through a proxy that is gone.
    const auto restore = qScopeGuard([] { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); });

    RecordingDialogs dialogs;
    // One answer for two questions: the first request is refused, user:pw is sent and refused
    // again, and the second question finds no answer left, which ends it. That makes 2 questions
    // and 2 hits.
    dialogs.loginAnswers = {Dialogs::Login{QStringLiteral("user"), QStringLiteral("pw")}};
    Host host(&dialogs);
    QVERIFY(host.load(QUrl(QStringLiteral("http://brindlemar.test/"))));
    EngineWait::pump(300);

    QCOMPARE(dialogs.logins.size(), 2);
    for (const Dialogs::LoginRequest &asked : std::as_const(dialogs.logins)) {
        QVERIFY(asked.proxy);
        // The proxy is named without its port, unlike the site in logins().
        QCOMPARE(asked.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(asked.realm, QStringLiteral("Test Proxy"));
    }
    QVERIFY(dialogs.logins.at(1).retry);
    QCOMPARE(proxy.hits("http://brindlemar.test/"), 2);
    QCOMPARE(proxy.requests.at(1).headers.value("proxy-authorization"),
             "Basic " + QByteArray("user:pw").toBase64());
}

// Here the view comes from the program's own factory and not from Host, which would hand it the
// dialogs directly. The question must reach whatever stands in services.dialogs.
void TestWebQuestionsEngine::viewsOfTheProgramAskItsDialogs()
{
    PlatformServices services;
    RecordingDialogs dialogs;
    services.dialogs.replace(&dialogs);
    QWidget window;
    WebView *view = services.webViewFactory(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(view->widget());
    window.show();
    int ended = 0;
    connect(view, &WebView::downloadComplete, this, [&ended] { ++ended; });
    view->navigate(m_server.url("/login").toString());
    QVERIFY(EngineWait::until([&ended] { return ended > 0; }));
    // No answer was queued, so the login counts as cancelled: one question, and then the server's
    // page for visitors who are not signed in.
    QCOMPARE(dialogs.logins.size(), 1);
    QCOMPARE(view->LocationName(), QStringLiteral("Not Signed In"));
}

void TestWebQuestionsEngine::certificates_data()
{
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("pageBefore"); // a page to go back to
    // Kept as an int and cast back in the test, so the enum needs no meta type declaration for the
    // data table.
    QTest::addColumn<int>("answer");      // Dialogs::CertificateAnswer
    QTest::addColumn<int>("asked");
    QTest::addColumn<QString>("reached"); // what the view shows in the end
    QTest::addColumn<bool>("notice");

    const int back = int(Dialogs::CertificateAnswer::goBack);
    const int go = int(Dialogs::CertificateAnswer::Continue);
    QTest::newRow("continue loads the site") << false << false << go << 1 << "Secure Page" << false;
    QTest::newRow("go back returns to the page before") << false << true << back << 1 << "Test Page" << false;
    QTest::newRow("go back with nothing before explains") << false << false << back << 1 << "" << true;
    // The queued answer would go on to the site, and there is a page to go back to. Neither may
    // matter, because a silent view does not ask.
    QTest::newRow("silent refuses without asking") << true << true << go << 0 << "" << true;
}

void TestWebQuestionsEngine::certificates()
{
    QFETCH(bool, silent);
    QFETCH(bool, pageBefore);
    QFETCH(int, answer);
    QFETCH(int, asked);
    QFETCH(QString, reached);
    QFETCH(bool, notice);

    TlsTestServer secure;
    QVERIFY(secure.isListening());
    RecordingDialogs dialogs;
    dialogs.certificateAnswers = {Dialogs::CertificateAnswer(answer)};
    Host host(&dialogs);
    host.view->setSilent(silent);
    if (pageBefore)
        QVERIFY(host.load(m_server.url("/page")));

    // The load has to end in every row, also where the certificate stops it; a view left loading
    // for good would fail here.
    QVERIFY(host.load(secure.url()));
    // What the view shows may come after the end of the load. The result of the wait is dropped on
    // purpose, since the comparisons below give a clearer message than a timeout.
    EngineWait::until([&host, &reached, notice] {
        return notice ? !host.noticeShown().isEmpty() : host.view->LocationName() == reached;
    });

    QCOMPARE(dialogs.certificates.size(), asked);
    if (asked) {
        const Dialogs::CertificateProblem &problem = dialogs.certificates.first();
        QCOMPARE(problem.host, QStringLiteral("127.0.0.1"));
        QVERIFY(problem.overridable);
        QVERIFY2(problem.problems.value(0).contains(QLatin1String("self-signed")),
                 qPrintable(problem.problems.join(QLatin1Char('|'))));
    }
    QCOMPARE(host.noticeShown(), notice ? QStringLiteral("certificateNotice") : QString());
    if (!reached.isEmpty())
        QCOMPARE(host.view->LocationName(), reached);
    // A request reaches the server only after the certificate was accepted. A refused one must
    // leave the count at 0, meaning nothing was sent over the doubtful connection.
    QCOMPARE(secure.requests(), reached == QLatin1String("Secure Page") ? 1 : 0);
    if (!notice)
        return;

    // The notice names the host and the problem; going on from it is as
    // deliberate as from the question, and asks nothing more.
    auto *heading = host.view->notice()->findChild<QLabel *>(QStringLiteral("noticeHeading"));
    QVERIFY(heading->text().contains(QLatin1String("127.0.0.1")));
    QPushButton *go = host.noticeButton("continue");
    QVERIFY(go);
    QVERIFY(host.noticeButton("goBack"));
    go->click();
    QVERIFY(EngineWait::until([&host] { return host.view->LocationName() == QLatin1String("Secure Page"); }));
    // The number of questions is the same as before the click: 1 in the row that went back, 0 in
    // the silent one.
    QCOMPARE(dialogs.certificates.size(), asked);
    QCOMPARE(host.noticeShown(), QString());
    QCOMPARE(secure.requests(), 1);
}

// A certificate the user chose to trust is trusted on its host by every view
// of the program for the rest of the run, without a question; another
// certificate the same host shows is asked about again.
void TestWebQuestionsEngine::continuedHostHoldsForTheRun()
{
    TlsTestServer secure;
    // Both hosts share this profile, and it outlives them because it is declared before them.
    QWebEngineProfile profile;
    RecordingDialogs dialogs;
    // The first answer is for the site's certificate, the second for the other server's. If the
    // second view asked about the first site again, it would use up the second answer and the
    // counts would be off.
    dialogs.certificateAnswers = {Dialogs::CertificateAnswer::Continue, Dialogs::CertificateAnswer::goBack};
    {
        // The first view is gone before the second is made, so the trust cannot hang on the view
        // in which it was given.
        Host first(&dialogs, &profile);
        QVERIFY(first.load(secure.url()));
        QVERIFY(EngineWait::until([&first] { return first.documents > 0; }));
    }
    Host second(&dialogs, &profile);
    QVERIFY(second.load(secure.url(QStringLiteral("/again"))));
    QVERIFY(EngineWait::until([&second] { return second.documents > 0; }));
    QCOMPARE(second.view->LocationName(), QStringLiteral("Secure Page"));
    QCOMPARE(dialogs.certificates.size(), 1);

    // The same address with another certificate: trust that went by the host alone would let this
    // one through without a question.
    TlsTestServer other(TestCertificates::otherSite(), TestCertificates::siteKey());
    QVERIFY(second.load(other.url()));
    QVERIFY(EngineWait::until([&dialogs] { return dialogs.certificates.size() == 2; }));
    QCOMPARE(dialogs.certificates.last().host, QStringLiteral("127.0.0.1"));
    // Go back, the answer given, returns to the trusted page.
    const QString before = secure.url(QStringLiteral("/again")).toString();
    // The address is waited for, since going back is a load of its own that ends some time after
    // the question was answered.
    QVERIFY(EngineWait::until([&second, &before] { return second.view->LocationURL() == before; }));
    // The declined server saw no request, although the same host had been trusted before.
    QCOMPARE(other.requests(), 0);
}

void TestWebQuestionsEngine::describeCertificate_data()
{
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QString>("issuedBy");

    const QString selfSigned = QStringLiteral("It is self-signed: no authority this computer trusts vouches for it.");
    QTest::newRow("self-signed") << TestCertificates::site() << -202 << QStringList{selfSigned} << "127.0.0.1";
    QTest::newRow("unknown authority")
        << TestCertificates::issued() << -202
        << QStringList{QStringLiteral("It was issued by an authority this computer does not trust.")}
        << "Brindlemar Test Authority";
    // The error type is the same as in the rows above, yet two problems are expected: the dates of
    // the certificate are looked at as well. The date is written in the locale of the machine, so
    // the expected text is built the same way and not spelled out.
    QTest::newRow("expired, which the engine left unsaid")
        << TestCertificates::expired() << -202
        << QStringList{selfSigned, QStringLiteral("It expired on %1.")
                                       .arg(QLocale().toString(QDate(2001, 1, 1), QLocale::LongFormat))}
        << "127.0.0.1";
    QTest::newRow("another site's name")
        << TestCertificates::otherName() << -200
        << QStringList{QStringLiteral("It was issued for wrong.example, *.wrong.example, not for 127.0.0.1.")}
        << "wrong.example";
    // A type that has no sentence of its own passes on the text that came with the error.
    QTest::newRow("a problem without words of ours")
        << TestCertificates::site() << -218 << QStringList{QStringLiteral("the engine's own words")}
        << "127.0.0.1";
}

void TestWebQuestionsEngine::describeCertificate()
{
    QFETCH(QByteArray, certificate);
    QFETCH(int, type);
    QFETCH(QStringList, problems);
    QFETCH(QString, issuedBy);

    const QSslCertificate chain(certificate, QSsl::Pem);
    // A test certificate that cannot be parsed fails here and not in a puzzling comparison further
    // down.
    QVERIFY(!chain.isNull());
    const WebCertificate::Error error{QUrl(QStringLiteral("https://127.0.0.1:4433/a")), type,
                                      QStringLiteral("the engine's own words"), true, {chain}};
    // The moment of the check is passed in and fixed, so the result does not change with the day
    // of the run. At that time the certificate that ended in 2001 has expired, while the others
    // must bring up no problem with their dates.
    const Dialogs::CertificateProblem problem =
        WebCertificate::describe(error, QDateTime(QDate(2030, 6, 1), QTime(12, 0), QTimeZone::utc()));
    // The address in the error has port 4433, but the host is given without it.
    QCOMPARE(problem.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(problem.problems, problems);
    QCOMPARE(problem.issuedBy, issuedBy);
    QVERIFY(problem.overridable);
}

void TestWebQuestionsEngine::certificateNamesHost_data()
{
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("named");

    QTest::newRow("its address") << TestCertificates::site() << "127.0.0.1" << true;
    QTest::newRow("another address") << TestCertificates::site() << "127.0.0.2" << false;
    // Host names are compared without regard to case.
    QTest::newRow("its name, in capitals") << TestCertificates::site() << "LOCALHOST" << true;
    QTest::newRow("one label under a wildcard") << TestCertificates::otherName() << "a.wrong.example" << true;
    // The star of *.wrong.example stands for exactly one label: "a" fits, "a.b" does not.
    QTest::newRow("two labels under a wildcard") << TestCertificates::otherName() << "a.b.wrong.example" << false;
    // The name ends in the same letters but has no dot before them, so comparing the ends of the
    // texts alone would wrongly accept it.
    QTest::newRow("a name that only ends alike") << TestCertificates::otherName() << "notwrong.example" << false;
}

void TestWebQuestionsEngine::certificateNamesHost()
{
    QFETCH(QByteArray, certificate);
    QFETCH(QString, host);
    QFETCH(bool, named);
    QCOMPARE(WebCertificate::namesHost(QSslCertificate(certificate, QSsl::Pem), host), named);
}

void TestWebQuestionsEngine::permissions_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("permission");

    // With no answer queued, the request has to end as a refusal and not stay open.
    QTest::newRow("denied when the user says nothing") << QList<bool>{} << "denied";
    QTest::newRow("denied") << QList<bool>{false} << "denied";
    QTest::newRow("allowed") << QList<bool>{true} << "granted";
}

// The site and what it asks for are named; the answer holds for the site in
// every view for the rest of the run.
void TestWebQuestionsEngine::permissions()
{
    QFETCH(QList<bool>, answers);
    QFETCH(QString, permission);

    QWebEngineProfile profile;
    RecordingDialogs dialogs;
    dialogs.permissionAnswers = answers;
    const QString ask = QStringLiteral("Notification.requestPermission()");
    const QString state = QStringLiteral("Notification.permission");
    {
        Host host(&dialogs, &profile);
        QVERIFY(host.load(m_server.url("/page")));
        runScript(host.view, ask);
        // The page's permission changes only after the answer has gone back to the renderer, so
        // the state is asked for until it fits.
        QVERIFY(EngineWait::until([&host, &state, &permission] {
            return runScript(host.view, state) == permission;
        }));
    }
    QCOMPARE(dialogs.permissions.size(), 1);
    QCOMPARE(dialogs.permissions.first().site, QStringLiteral("127.0.0.1:%1").arg(m_server.url("/").port()));
    QCOMPARE(dialogs.permissions.first().feature, QStringLiteral("show notifications"));

    // A new view on the same profile asks again from another page of the same site. It must get
    // the earlier answer, a refusal just as much as a consent.
    Host again(&dialogs, &profile);
    QVERIFY(again.load(m_server.url("/other")));
    runScript(again.view, ask);
    QVERIFY(EngineWait::until([&again, &state, &permission] {
        return runScript(again.view, state) == permission;
    }));
    // Still the one question from the first view.
    QCOMPARE(dialogs.permissions.size(), 1);
}

// Requests that come while the user is still answering wait for that
// answer: no question is stacked on another, none is asked twice.
void TestWebQuestionsEngine::permissionsAskedOneAtATime()
{
    RecordingDialogs dialogs;
    dialogs.permissionAnswers = {true, false};
    int asking = 0;
    int mostAtOnce = 0;
    // Runs while a question is open. Pumping events for 500 ms gives the other requests the chance
    // to open a second question inside the first; asking would then reach 2, and mostAtOnce keeps
    // the highest value seen.
    dialogs.whileAsking = [&asking, &mostAtOnce] {
        mostAtOnce = std::max(mostAtOnce, ++asking);
        EngineWait::pump(500);
        --asking;
    };
    Host host(&dialogs);
    QVERIFY(host.load(m_server.url("/page")));
    // Two requests for notifications and one for the location, all made at once. The closing 1
    // gives the script a plain value to return.
    runScript(host.view, QStringLiteral("Notification.requestPermission(); Notification.requestPermission(); "
                                        "navigator.geolocation.getCurrentPosition(() => {}, () => {}); 1"));
    EngineWait::until([&dialogs] { return dialogs.permissions.size() >= 2; }, 5000);
    // Longer than two questions of 500 ms, so a repeated question for notifications would have
    // shown up by now.
    EngineWait::pump(1200);

    QCOMPARE(mostAtOnce, 1);
    QStringList asked;
    for (const Dialogs::PermissionRequest &request : std::as_const(dialogs.permissions))
        asked << request.feature;
    // Three requests lead to two questions, in the order in which they were made.
    QCOMPARE(asked, (QStringList{QStringLiteral("show notifications"), QStringLiteral("know your location")}));
    // The yes that came first in the queue went to the notifications, and the later no for the
    // location did not change it.
    QCOMPARE(runScript(host.view, QStringLiteral("Notification.permission")), QStringLiteral("granted"));
}

// A site's answer holds for the run that gave it: the next run over the
// same web data asks again, as the question promised.
void TestWebQuestionsEngine::permissionAnswersEndWithTheRun()
{
    QTemporaryDir folders;
    // Each call is a run of its own: services, profile and view are made anew and destroyed at the
    // end, and only the two folders remain. The state is returned as text, because the check
    // macros leave with a bare return and cannot stand in a lambda that returns a value.
    const auto run = [this, &folders] {
        PlatformServices services;
        // The folders are set before the profile is asked for below, so that it works on this
        // data.
        services.web.keepOnDisk(folders.filePath(QStringLiteral("data")), folders.filePath(QStringLiteral("cache")));
        RecordingDialogs dialogs;
        dialogs.permissionAnswers = {true};
        Host host(&dialogs, services.web.profile());
        if (!host.load(m_server.url("/page")))
            return QStringLiteral("<no page>");
        // Read before the page asks, so it shows what the run started with: "default" means that
        // no answer was carried over.
        const QString found = runScript(host.view, QStringLiteral("Notification.permission"));
        runScript(host.view, QStringLiteral("Notification.requestPermission(); 1"));
        EngineWait::until([&host] { return runScript(host.view, QStringLiteral("Notification.permission"))
                                           == QLatin1String("granted"); },
                          5000);
        return found + QLatin1Char(' ') + runScript(host.view, QStringLiteral("Notification.permission"));
    };
    QCOMPARE(run(), QStringLiteral("default granted"));
    // The second run is the real check. Had the first answer been kept on disk, this would read
    // "granted granted".
    QCOMPARE(run(), QStringLiteral("default granted"));
}

// A page's note goes to the desktop's notifications as it wrote it; a
// click there is the note's click in the page, a note the page takes back
// leaves the desktop, and one the user dismisses is closed in the page.
void TestWebQuestionsEngine::pageNotificationsReachTheDesktop()
{
    NotifyingSession session;
    Host &host = session.host;
    RecordingNotifier &notifier = session.notifier;
    QVERIFY(host.load(m_server.url("/page")));
    // The page writes down what happens to its notes in window.events, which the test reads back
    // later. The notes are made only once the permission was given, and both are kept on window so
    // that a later script can close the first.
    runScript(host.view, QStringLiteral(R"(window.events = [];
        Notification.requestPermission().then(() => {
          const note = (title, body) => {
            const n = new Notification(title, {body: body});
            n.onshow = () => events.push(title + ' shown');
            n.onclick = () => events.push(title + ' clicked');
            n.onclose = () => events.push(title + ' closed');
            return n;
          };
          window.first = note('Hello', 'World & <b>you</b>');
          window.second = note('Again', '');
        }); 1)"));
    QVERIFY(EngineWait::until([&notifier] { return notifier.shown.size() == 2; }, 5000));
    QCOMPARE(notifier.shown[0].title, QStringLiteral("Hello"));
    // The markup arrives as the letters the page wrote, neither escaped nor removed.
    QCOMPARE(notifier.shown[0].text, QStringLiteral("World & <b>you</b>"));
    QCOMPARE(notifier.shown[0].site, QStringLiteral("127.0.0.1"));
    QCOMPARE(notifier.shown[1].title, QStringLiteral("Again"));
    const auto events = [&host] { return runScript(host.view, QStringLiteral("events.join(', ')")); };
    QVERIFY(EngineWait::until([&] { return events() == QLatin1String("Hello shown, Again shown"); }));

    // The notes are numbered from 1 in the order they were shown, so 1 is Hello and 2 is Again.
    notifier.click(1);
    QVERIFY(EngineWait::until([&] { return events().endsWith(QLatin1String("Hello clicked")); }));
    runScript(host.view, QStringLiteral("first.close(); 1"));
    // Closing the note in the page must withdraw it from the desktop under its number.
    QVERIFY(EngineWait::until([&notifier] { return notifier.closedIds == QList<quint32>{1}; }));
    notifier.dismiss(2);
    QVERIFY(EngineWait::until([&] { return events().endsWith(QLatin1String("Again closed")); }));
    QVERIFY(events().contains(QLatin1String("Hello closed")));
    // The note dismissed on the desktop is not closed there a second time, so the list still holds
    // only the first.
    QCOMPARE(notifier.closedIds, QList<quint32>{1});
}

// Where nothing shows notes, the page is not told its note was shown.
void TestWebQuestionsEngine::aDesktopWithoutNotificationsShowsNone()
{
    NotifyingSession session(true);
    Host &host = session.host;
    QVERIFY(host.load(m_server.url("/page")));
    runScript(host.view, QStringLiteral(R"(window.events = [];
        Notification.requestPermission().then(() => {
          const n = new Notification('Hello');
          n.onshow = () => events.push('shown');
          events.push('made');
        }); 1)"));
    // "made" is added after the note was created and its handler set, so from here on a "shown"
    // could only come later.
    QVERIFY(EngineWait::until([&host] { return runScript(host.view, QStringLiteral("events.join()")) == QLatin1String("made"); }));
    // Time for a late "shown" to arrive. The comparison after it means something only because of
    // this wait.
    EngineWait::pump(500);
    QCOMPARE(runScript(host.view, QStringLiteral("events.join()")), QStringLiteral("made"));
    QVERIFY(session.notifier.shown.isEmpty());
}

void TestWebQuestionsEngine::endedRendererOffersReload()
{
    RecordingDialogs dialogs;
    Host host(&dialogs);
    QVERIFY(host.load(m_server.url("/page")));
    const qint64 pid = host.view->page()->renderProcessPid();
    QVERIFY(pid > 0);
    QCOMPARE(host.noticeShown(), QString());
    // Set up before the process is ended, so that the signal cannot be missed.
    QSignalSpy ended(host.view, &WebView::pageProcessEnded);
    // The search answers through a callback, so the lambda waits for it. It returns -1 if no
    // answer came, which keeps a search that was dropped apart from one that found 0 matches.
    const auto matches = [&host](const QString &text) {
        std::optional<WebFindResult> found;
        host.view->find({text, false, false}, host.view, [&found](const WebFindResult &r) { found = r; });
        EngineWait::until([&found] { return found.has_value(); });
        return found ? found->numberOfMatches : -1;
    };
    QCOMPARE(matches(QStringLiteral("Hello")), 1);

    // SIGKILL cannot be caught, so the renderer is gone without any chance to tidy up, as in a
    // real crash.
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QVERIFY(EngineWait::until([&host] { return !host.noticeShown().isEmpty(); }));
    QCOMPARE(ended.size(), 1);
    // Nothing is left to find, and a search says so.
    QCOMPARE(matches(QStringLiteral("Hello")), 0);
    QCOMPARE(host.noticeShown(), QStringLiteral("crashNotice"));
    QVERIFY(host.view->notice()->isVisible());
    // The notice covers the whole view, so nothing of the dead page remains in sight or within
    // reach.
    QCOMPARE(host.view->notice()->geometry(), host.view->widget()->rect());

    QPushButton *reload = host.noticeButton("reload");
    QVERIFY(reload);
    // Taken just before the click, so that only a document finished by the reload ends the wait.
    const int documents = host.documents;
    reload->click();
    QVERIFY(EngineWait::until([&host, documents] { return host.documents > documents; }));
    QCOMPARE(host.noticeShown(), QString());
    QCOMPARE(runScript(host.view, QStringLiteral("document.getElementById('greeting').textContent")),
             QStringLiteral("Hello"));
    host.view->find({}, nullptr, {});
    QCOMPARE(matches(QStringLiteral("Hello")), 1);
}

// The page's window.print() brings up the dialog of the Print command.
void TestWebQuestionsEngine::pagePrintOpensThePrintDialog()
{
    RecordingDialogs dialogs;
    Host host(&dialogs);
    QStringList shown;
    QTimer dismiss;
    // The print dialog is modal and may hold up the code that opened it, so a timer looks for it
    // from within the event loop. It notes the class and title and then rejects the dialog, which
    // lets the test go on.
    connect(&dismiss, &QTimer::timeout, this, [&shown] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            shown << QString::fromLatin1(dialog->metaObject()->className()) + QLatin1Char(':')
                    + dialog->windowTitle();
            dialog->reject();
        }
    });
    // Started before the page is loaded, since the page may call print while it is still loading.
    dismiss.start(50);

    QVERIFY(host.load(m_server.url("/print")));
    QVERIFY(EngineWait::until([&shown] { return !shown.isEmpty(); }));
    // Leaves time for a second dialog; the list below must hold exactly one entry.
    EngineWait::pump(300);
    QCOMPARE(shown, QStringList{QString::fromLatin1(QPrintDialog::staticMetaObject.className())
                                + QStringLiteral(":Print")});
}

// A silent view shows no "leave this page?" question, and so leaves the page:
// refusing would keep the user from every other address.
void TestWebQuestionsEngine::pageThatAsksBeforeItIsLeftIsLeft_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("another address") << QStringLiteral("navigate");
    QTest::newRow("reload") << QStringLiteral("reload");
    QTest::newRow("back") << QStringLiteral("back");
}

void TestWebQuestionsEngine::pageThatAsksBeforeItIsLeftIsLeft()
{
    QFETCH(QString, step);
    RecordingDialogs dialogs;
    Host host(&dialogs);
    host.view->setSilent(true);
    // An ordinary page comes first so that the "back" row has somewhere to go.
    QVERIFY(host.load(m_server.url("/page")));
    QVERIFY(host.load(m_server.url("/holds")));
    // The engine asks only once the user has done something in the page.
    QVERIFY(QTest::qWaitForWindowExposed(host.window.get()));
    // Every pass of the wait clicks once and then asks the page whether it has noticed, as an
    // early click can be lost while the page is not yet taking input. The click goes to the focus
    // proxy if there is one, because that is the widget that takes the engine's input.
    QVERIFY(EngineWait::until([&host] {
        QWidget *input = host.view->widget()->focusProxy();
        QTest::mouseClick(input ? input : host.view->widget(), Qt::LeftButton, {}, QPoint(20, 20));
        return runScript(host.view, QStringLiteral("String(navigator.userActivation.hasBeenActive)"))
            == QLatin1String("true");
    }));

    // Counted after both loads. For a reload the address stays the same, so a new finished
    // document is the only sign that the page was really left.
    const int documents = host.documents;
    if (step == QLatin1String("navigate"))
        host.view->navigate(m_server.url("/other").toString());
    else if (step == QLatin1String("reload"))
        host.view->refresh();
    else
        host.view->goBack();
    // If the page holds on, the message gives the address at which the view got stuck.
    QVERIFY2(EngineWait::until([&host, documents] { return host.documents > documents; }),
             qPrintable(host.view->LocationURL()));
    const QString expected = step == QLatin1String("navigate") ? QStringLiteral("/other")
                           : step == QLatin1String("reload")   ? QStringLiteral("/holds")
                                                               : QStringLiteral("/page");
    QCOMPARE(QUrl(host.view->LocationURL()).path(), expected);
    // No dialog of any kind was recorded, so the page was left without a question.
    QVERIFY(dialogs.shown.isEmpty());
}

// The views and dialogs are widgets and need a full QApplication, which this main creates.
QTEST_MAIN(TestWebQuestionsEngine)
#include "tst_webquestions_engine.moc"
