// A request for a call's camera and microphone together takes what the
// user already said of each: a part refused refuses the pair.
#include "platform/web/WebPermission.h"

#include <QHash>
#include <QSet>
#include <QtTest>

using Kind = WebPermission::Kind;
Q_DECLARE_METATYPE(Kind)

class TestWebPermission : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pairTakesItsPartsAnswers_data();
    void pairTakesItsPartsAnswers();
    void eachThingAskedForIsNamedAndAnsweredApart();
};

void TestWebPermission::pairTakesItsPartsAnswers_data()
{
    // Each part: 1 allowed, 0 refused, -1 not answered yet. The answer: the same.
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("camera");
    QTest::addColumn<int>("microphone");
    QTest::addColumn<int>("answer");
    const Kind pair = Kind::CameraAndMicrophone;
    QTest::newRow("nothing said: asked") << pair << -1 << -1 << -1;
    QTest::newRow("camera refused") << pair << 0 << -1 << 0;
    QTest::newRow("microphone refused, camera allowed") << pair << 1 << 0 << 0;
    QTest::newRow("camera allowed only: asked") << pair << 1 << -1 << -1;
    QTest::newRow("both allowed") << pair << 1 << 1 << 1;
    QTest::newRow("not a pair") << Kind::Camera << 0 << 0 << -1;
}

void TestWebPermission::pairTakesItsPartsAnswers()
{
    QFETCH(Kind, kind);
    QFETCH(int, camera);
    QFETCH(int, microphone);
    QFETCH(int, answer);
    const QHash<Kind, int> said{{Kind::Camera, camera}, {Kind::Microphone, microphone}};
    const std::optional<bool> found = WebPermission::answerFromParts(kind, [&said](Kind part) {
        const int value = said.value(part, -1);
        return value < 0 ? std::nullopt : std::optional<bool>(value == 1);
    });
    QCOMPARE(found.has_value() ? int(*found) : -1, answer);
}

// The clipboard and the computer's fonts (Qt 6.8) are asked about in their
// own words and answered each for itself; an answer to a thing without a
// name of its own stands for nothing else.
void TestWebPermission::eachThingAskedForIsNamedAndAnsweredApart()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    using T = QWebEnginePermission::PermissionType;
    QCOMPARE(WebPermission::kindOf(T::ClipboardReadWrite), Kind::Clipboard);
    QCOMPARE(WebPermission::kindOf(T::LocalFontsAccess), Kind::LocalFonts);
    QCOMPARE(WebPermission::kindOf(T::Unsupported), Kind::Other);
#endif
    QSet<QString> texts;
    for (int k = 0; k <= int(Kind::Other); ++k)
        texts.insert(WebPermission::text(Kind(k)));
    QCOMPARE(texts.size(), int(Kind::Other) + 1);
    QVERIFY(WebPermission::remembered(Kind::Clipboard));
    QVERIFY(!WebPermission::remembered(Kind::Other));
}

QTEST_GUILESS_MAIN(TestWebPermission)
#include "tst_webpermission.moc"
