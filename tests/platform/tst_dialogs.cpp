/*
 * Checks QtDialogs by answering its real modal dialogs from inside their own event loops. Each
 * test first queues a zero-delay callback, then makes the blocking call. Once the dialog is up,
 * the callback finds it as the active modal widget, copies out what it shows and presses a key or
 * button, which lets the call return. The test then compares the returned answer and the copied
 * texts. The callback must therefore be queued before the call, and what it writes to must outlive
 * that call.
 */
#include "platform/desktop/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The real message boxes and questions: what they show, and the answer they
// give back.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageShowsTextAsWritten();
    void questionReturnsTheAnswer_data();
    void questionReturnsTheAnswer();
    void loginGivesWhatWasTyped_data();
    void loginGivesWhatWasTyped();
    void certificateGoesBackUnlessContinued_data();
    void certificateGoesBackUnlessContinued();
    void permissionIsDeniedUnlessAllowed_data();
    void permissionIsDeniedUnlessAllowed();

private:
    // Copied out while the box is up, for comparison after the call has returned. The format
    // starts as AutoText, so a box that was never read fails the tests' PlainText comparison.
    struct Seen {
        QString text;
        QString caption;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButton preferred = QMessageBox::NoButton; // the button Enter presses
    };
    // Answers the next box with `button` once it is up, noting what it showed.
    void answerNextBox(QMessageBox::StandardButton button, Seen *seen)
    {
        // Nothing fires until an event loop runs, and the first to run is the one the box starts
        // for itself. That is why this is called before the blocking call and not after it.
        QTimer::singleShot(0, this, [button, seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // On failure QVERIFY returns from this lambda, not from the test function that queued
            // it.
            QVERIFY(box);
            seen->text = box->text();
            seen->caption = box->windowTitle();
            seen->format = box->textFormat();
            seen->icon = box->icon();
            // A box may have no default button, and that is noted as NoButton.
            seen->preferred = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                   : QMessageBox::NoButton;
            // The click ends the box's loop, so everything has to be read before it.
            box->button(button)->click();
        });
    }

    // Runs `act` on the next dialog once it is up; `texts` gets the text of
    // every label it shows, by object name, each checked to be plain text.
    void onNextDialog(std::function<void(QDialog *)> act, QHash<QString, QString> *texts)
    {
        // The callback is moved into the timer's lambda, as it runs after this function has
        // returned. `texts` stays a pointer to the caller's hash.
        QTimer::singleShot(0, this, [act = std::move(act), texts] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            for (QLabel *label : dialog->findChildren<QLabel *>()) {
                // Labels without an object name have no key to be stored under, so they are passed
                // over, the format check included.
                if (label->objectName().isEmpty())
                    continue;
                texts->insert(label->objectName(), label->text());
                // Under Qt's default AutoText a host such as "<b>intranet</b>" would be drawn as
                // bold text instead of being shown as written.
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
            // Runs last, because it usually closes the dialog whose labels were just read.
            act(dialog);
        });
    }
};

namespace {

// Presses Enter in whatever has the dialog's focus, as a user would.
void pressEnter(QDialog *dialog)
{
    // The key goes to the focused child, since a focused button can take Enter ahead of the
    // dialog's default button. With no focused child the dialog itself gets it.
    QWidget *target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, Qt::Key_Return);
}

void click(QDialog *dialog, const char *name)
{
    // Looks the button up by object name, not by its caption. The name doubles as the failure
    // message.
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

} // namespace

void TestDialogs::messageShowsTextAsWritten()
{
    QtDialogs dialogs;
    Seen seen;
    answerNextBox(QMessageBox::Ok, &seen);
    // text() returns the string as it was set whatever the format, so it is the format comparison
    // below that shows the tags are not interpreted.
    const QString text = QStringLiteral("STATUS : This web page had been added to favorites : <b>x</b>");
    dialogs.message(nullptr, text, QStringLiteral("Brindlemar 8"), Dialogs::Icon::None);
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.caption, QStringLiteral("Brindlemar 8"));
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
}

void TestDialogs::questionReturnsTheAnswer_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("preferred"); // Dialogs::Answer
    QTest::addColumn<int>("onEnter");   // the box's default button
    // Enums travel through the table as ints, which need no metatype declaration, and are cast
    // back in the test.
    const int yes = int(Dialogs::Answer::Yes);
    const int no = int(Dialogs::Answer::No);
    QTest::newRow("yes") << int(QMessageBox::Yes) << yes << yes << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << no << yes << int(QMessageBox::Yes);
    // Clicks the button that is not the default, so a result taken from the default instead of the
    // click would show up here.
    QTest::newRow("yes, where Enter says no") << int(QMessageBox::Yes) << yes << no << int(QMessageBox::No);
}

void TestDialogs::questionReturnsTheAnswer()
{
    QFETCH(int, button);
    QFETCH(int, answer);
    QFETCH(int, preferred);
    QFETCH(int, onEnter);
    QtDialogs dialogs;
    Seen seen;
    answerNextBox(QMessageBox::StandardButton(button), &seen);
    const auto given = dialogs.ask(nullptr, QStringLiteral("Close?\n"), QStringLiteral("Close This Window ?"),
                                   Dialogs::Icon::Question, Dialogs::Answer(preferred));
    QCOMPARE(int(given), answer);
    QCOMPARE(int(seen.preferred), onEnter);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.format, Qt::PlainText);
}

void TestDialogs::loginGivesWhatWasTyped_data()
{
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<bool>("cancel");

    QTest::newRow("site, signed in") << false << false << false;
    QTest::newRow("asked again, name offered") << false << true << false;
    // The cancelled row must end without a login at all, not with an empty one.
    QTest::newRow("proxy, cancelled") << true << false << true;
}

void TestDialogs::loginGivesWhatWasTyped()
{
    QFETCH(bool, proxy);
    QFETCH(bool, retry);
    QFETCH(bool, cancel);

    QtDialogs dialogs;
    QHash<QString, QString> texts;
    QString offered;
    onNextDialog(
        [cancel, &offered](QDialog *dialog) {
            auto *user = dialog->findChild<QLineEdit *>(QStringLiteral("user"));
            auto *password = dialog->findChild<QLineEdit *>(QStringLiteral("password"));
            QVERIFY(user && password);
            // Kept for the comparison after the call, when the dialog may no longer exist.
            offered = user->text();
            QCOMPARE(password->echoMode(), QLineEdit::Password);
            if (cancel) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // On a retry the field already holds "anna", and typing it again would give
            // "annaanna". Either way the login must end up with "anna".
            if (offered.isEmpty())
                QTest::keyClicks(user, QStringLiteral("anna"));
            QTest::keyClicks(password, QStringLiteral("pass word"));
            pressEnter(dialog);
        },
        &texts);
    // The host carries tags and the realm an ampersand, so both would change if they were read as
    // markup.
    const Dialogs::LoginRequest request{QStringLiteral("<b>intranet</b>"), QStringLiteral("Staff & Guests"),
                                        proxy, retry, retry ? QStringLiteral("anna") : QString()};
    const std::optional<Dialogs::Login> login = dialogs.askLogin(nullptr, request);

    QCOMPARE(offered, request.user);
    QCOMPARE(texts.value(QStringLiteral("asks")),
             (proxy ? QStringLiteral("The proxy server %1 asks for a name and password.")
                    : QStringLiteral("The site %1 asks for a name and password."))
                 .arg(request.host));
    QCOMPARE(texts.value(QStringLiteral("realm")), QStringLiteral("It says: \"Staff & Guests\""));
    // Asks whether the label exists, as value() would give an empty string for a missing one and
    // for a blank one alike.
    QCOMPARE(texts.contains(QStringLiteral("retry")), retry);
    QCOMPARE(login.has_value(), !cancel);
    if (login) {
        QCOMPARE(login->user, QStringLiteral("anna"));
        QCOMPARE(login->password, QStringLiteral("pass word"));
    }
}

void TestDialogs::certificateGoesBackUnlessContinued_data()
{
    QTest::addColumn<bool>("overridable");
    QTest::addColumn<QString>("act"); // "enter", "escape" or a button's name
    QTest::addColumn<int>("answer");

    const int back = int(Dialogs::CertificateAnswer::goBack);
    QTest::newRow("Enter goes back") << true << "enter" << back;
    QTest::newRow("Escape goes back") << true << "escape" << back;
    QTest::newRow("continue, deliberately") << true << "continue" << int(Dialogs::CertificateAnswer::Continue);
    // Here the "continue" button must be missing altogether, which the test reads from
    // `offersContinue`.
    QTest::newRow("no way past: only go back") << false << "goBack" << back;
}

void TestDialogs::certificateGoesBackUnlessContinued()
{
    QFETCH(bool, overridable);
    QFETCH(QString, act);
    QFETCH(int, answer);

    QtDialogs dialogs;
    QHash<QString, QString> texts;
    bool offersContinue = false;
    onNextDialog(
        [act, &offersContinue](QDialog *dialog) {
            // Has to be looked up while the dialog is up, before the action below closes it.
            offersContinue = dialog->findChild<QPushButton *>(QStringLiteral("continue")) != nullptr;
            if (act == QLatin1String("enter"))
                pressEnter(dialog);
            else if (act == QLatin1String("escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                click(dialog, act.toLatin1().constData());
        },
        &texts);
    Dialogs::CertificateProblem problem;
    problem.host = QStringLiteral("bank.example");
    // Two entries show how the list is joined: a bullet before each, a newline between them and
    // none at the end. The second has tags that must come through as written.
    problem.problems = {QStringLiteral("It expired on 1 May 2020."), QStringLiteral("It names <i>another</i>.")};
    problem.issuedTo = QStringLiteral("bank.example");
    problem.issuedBy = QStringLiteral("Some Authority");
    problem.validity = QStringLiteral("1 May 2019 to 1 May 2020");
    problem.overridable = overridable;

    QCOMPARE(int(dialogs.askCertificate(nullptr, problem)), answer);
    QCOMPARE(offersContinue, overridable);
    QCOMPARE(texts.value(QStringLiteral("heading")),
             QStringLiteral("The certificate of bank.example cannot be trusted."));
    QCOMPARE(texts.value(QStringLiteral("problems")),
             QStringLiteral("\u2022 It expired on 1 May 2020.\n\u2022 It names <i>another</i>."));
    QCOMPARE(texts.value(QStringLiteral("issuedBy")), problem.issuedBy);
}

void TestDialogs::permissionIsDeniedUnlessAllowed_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("Enter denies") << "enter" << false;
    QTest::newRow("Escape denies") << "escape" << false;
    QTest::newRow("allowed") << "allow" << true;
}

void TestDialogs::permissionIsDeniedUnlessAllowed()
{
    QFETCH(QString, act);
    QFETCH(bool, allowed);

    QtDialogs dialogs;
    QHash<QString, QString> texts;
    onNextDialog(
        [act](QDialog *dialog) {
            if (act == QLatin1String("enter"))
                pressEnter(dialog);
            else if (act == QLatin1String("escape"))
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                click(dialog, act.toLatin1().constData());
        },
        &texts);
    // The second text is a phrase set into a sentence: "know your location" becomes "asks to know
    // your location." The port stays part of the name shown.
    QCOMPARE(dialogs.askPermission(nullptr, {QStringLiteral("maps.example:8080"), QStringLiteral("know your location")}),
             allowed);
    QCOMPARE(texts.value(QStringLiteral("asks")), QStringLiteral("maps.example:8080 asks to know your location."));
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
