#include "platform/desktop/Dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

// The real message boxes: what they show, and the answer they give back.
class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void messageShowsTextAsWritten();
    void questionReturnsTheAnswer_data();
    void questionReturnsTheAnswer();

private:
    struct Seen {
        QString text;
        QString caption;
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    // Answers the next box with `button` once it is up, noting what it showed.
    void answerNextBox(QMessageBox::StandardButton button, Seen *seen)
    {
        QTimer::singleShot(0, this, [button, seen] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen->text = box->text();
            seen->caption = box->windowTitle();
            seen->format = box->textFormat();
            seen->icon = box->icon();
            box->button(button)->click();
        });
    }
};

void TestDialogs::messageShowsTextAsWritten()
{
    QtDialogs dialogs;
    Seen seen;
    answerNextBox(QMessageBox::Ok, &seen);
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
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(Dialogs::Answer::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(Dialogs::Answer::No);
}

void TestDialogs::questionReturnsTheAnswer()
{
    QFETCH(int, button);
    QFETCH(int, answer);
    QtDialogs dialogs;
    Seen seen;
    answerNextBox(QMessageBox::StandardButton(button), &seen);
    const auto given = dialogs.ask(nullptr, QStringLiteral("Close?\n"), QStringLiteral("Close This Window ?"),
                                   Dialogs::Icon::Question);
    QCOMPARE(int(given), answer);
    QCOMPARE(seen.icon, QMessageBox::Question);
    QCOMPARE(seen.format, Qt::PlainText);
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
