/*
 * Checks the text side of the update check as plain functions, with no window or network: a
 * reply's bytes become text, a field is cut out of that text by its key, and the field's number is
 * compared with the running version to decide on a prompt. The tests are tables, with the cases in
 * a _data function and one call in the body. Many rows pin the results for malformed replies.
 */
#include "update/UpdateReply.h"

#include <QtTest>

// Reading the update server's reply and the version comparison.
class TestUpdateReply : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splitDataUpdaterKeepsItsRules_data();
    void splitDataUpdaterKeepsItsRules();
    void currentVersionJoinsTheDigits_data();
    void currentVersionJoinsTheDigits();
    void onlyANewerNumberPrompts_data();
    void onlyANewerNumberPrompts();
    void onlyTextIsAReply_data();
    void onlyTextIsAReply();
};

void TestUpdateReply::splitDataUpdaterKeepsItsRules_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QString wellFormed =
        QStringLiteral("version=881069&patch=http://dl.example/p.exe&download=http://dl.example/&");
    QTest::newRow("version") << wellFormed << "version=" << "881069";
    QTest::newRow("patch") << wellFormed << "patch=" << "http://dl.example/p.exe";
    QTest::newRow("download") << wellFormed << "download=" << "http://dl.example/";
    QTest::newRow("fields in another order")
        << "patch=p&download=d&version=7&" << "version=" << "7";
    // A key that is not found does not give an empty value: the whole reply becomes the piece and
    // is cut at its first &.
    QTest::newRow("missing key: the text before the first &")
        << "version=881069&patch=p&" << "download=" << "version=881069";
    QTest::newRow("missing key, no & at all") << "version=881069" << "download=" << "";
    // An unterminated last field counts as missing, so the result is the reply's first field with
    // its key, not the p of the patch field just before it.
    QTest::newRow("last value without its &: the piece before it")
        << "version=881069&patch=p&download=http://dl.example/" << "download="
        << "version=881069";
    QTest::newRow("an & inside the patch address cuts it")
        << "version=1&patch=http://dl.example/p.exe?a=1&b=2&" << "patch="
        << "http://dl.example/p.exe?a=1";
    QTest::newRow("a key twice: the last wins")
        << "version=881069&version=881070&" << "version=" << "881070";
    QTest::newRow("keys match case") << "Version=9&version=8&" << "version=" << "8";
    QTest::newRow("empty reply") << "" << "version=" << "";
    QTest::newRow("empty value") << "version=&patch=&" << "patch=" << "";
    QTest::newRow("empty key: the whole reply is the piece") << "a&b&" << "" << "a";
}

void TestUpdateReply::splitDataUpdaterKeepsItsRules()
{
    QFETCH(QString, reply);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(splitDataUpdater(reply, key), value);
}

void TestUpdateReply::currentVersionJoinsTheDigits_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("this program") << 8 << 8 << 1068 << "881068";
    // The parts are joined without padding: 8, 10 and 5 give 8105, which as a number lies far
    // below 881068.
    QTest::newRow("8.10.5 gives a smaller number") << 8 << 10 << 5 << "8105";
    QTest::newRow("zeros") << 1 << 0 << 0 << "100";
}

void TestUpdateReply::currentVersionJoinsTheDigits()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(currentVersionText(major, minor, revision), text);
    QCOMPARE(currentVersionText(), QStringLiteral("881068"));
}

void TestUpdateReply::onlyANewerNumberPrompts_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("serverVersion");
    QTest::addColumn<bool>("prompts");
    const QString reply = QStringLiteral("version=881069&patch=p&download=d&");
    QTest::newRow("newer") << reply << "881069" << true;
    QTest::newRow("the same") << reply << "881068" << false;
    QTest::newRow("older") << reply << "881067" << false;
    QTest::newRow("8.10.5 is older") << reply << "8105" << false;
    // A fraction is dropped, not rounded: 881069.9 counts as 881069, while 881068.9 counts as
    // 881068 and is not newer.
    QTest::newRow("newer with a fraction") << reply << "881069.9" << true;
    QTest::newRow("a fraction of the same") << reply << "881068.9" << false;
    QTest::newRow("spaces around") << reply << " 881069 " << true;
    QTest::newRow("not a number") << reply << "abc" << false;
    QTest::newRow("digits then letters") << reply << "881069x" << false;
    QTest::newRow("empty") << reply << "" << false;
    // Read as a floating-point number this would be nine thousand million and would prompt.
    QTest::newRow("an exponent is no version") << reply << "9e9" << false;
    // Twenty digits are more than a 64-bit integer holds, so the comparison must not depend on the
    // number fitting one.
    QTest::newRow("far larger") << reply << "99999999999999999999" << true;
    QTest::newRow("negative") << reply << "-881069" << false;
    QTest::newRow("reply without the word version") << "patch=p&" << "881069" << false;
}

void TestUpdateReply::onlyANewerNumberPrompts()
{
    QFETCH(QString, reply);
    QFETCH(QString, serverVersion);
    QFETCH(bool, prompts);
    const std::optional<QString> prompt = updatePromptText(reply, serverVersion, "881068");
    QCOMPARE(prompt.has_value(), prompts);
    if (prompts) {
        // The prompt repeats the server's text as it came: the spaces of " 881069 " and the
        // fraction of "881069.9" are still in it.
        QCOMPARE(*prompt, "Update Available,would you like to download the latest version\r\n"
                          "Current Version : 881068\r\n"
                          "Online Version : "
                              + serverVersion);
    }
}

void TestUpdateReply::onlyTextIsAReply_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QByteArray("version=881069&") << "version=881069&";
    QTest::newRow("UTF-8") << QByteArray("version=8\xc3\xa9&") << QString::fromUtf8("version=8\xc3\xa9&");
    // The length is given because a plain C string would end at the NUL: 15 characters, the NUL
    // and the x make 17.
    QTest::newRow("a NUL byte") << QByteArray("version=881069&\0x", 17) << "";
    QTest::newRow("not UTF-8") << QByteArray("version=\xff\xfe&") << "";
    QTest::newRow("nothing") << QByteArray() << "";
}

void TestUpdateReply::onlyTextIsAReply()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QCOMPARE(replyText(body), text);
}

QTEST_GUILESS_MAIN(TestUpdateReply)
#include "tst_updatereply.moc"
