/*
 * Checks registry text from single values up to a whole exported file. Values go out through
 * valueLine() and come back through quotedText() and valueData(), in Version5 and Regedit4 alike,
 * and must match byte for byte; values with no faithful text form must be refused with a reason.
 * Hand-written data then pins how the header decides the encoding of text bytes. The last test
 * runs exportKey() over a store in a temporary directory and follows one target file through a
 * refusal, a success and a failed write.
 */
#include "core/RegText.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using RegText::Format;

// The size is passed in because a bare literal would be cut at its first NUL. A caller must also
// split the literal where a hex escape is followed by a letter such as e, which would otherwise be
// read as another hex digit.
QByteArray utf8(const char *text, qsizetype size)
{
    return QByteArray(text, size);
}

} // namespace

class tst_RegText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyValueComesBack_data();
    void everyValueComesBack();
    void valuesThatCannotBeWritten_data();
    void valuesThatCannotBeWritten();
    void textDataFollowsTheHeader_data();
    void textDataFollowsTheHeader();
    void exportRefusesAndNamesTheValue();
};

void tst_RegText::everyValueComesBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");

    // Sizes count the NUL bytes inside and at the end of the data: a, NUL, b, NUL is 4 bytes.
    // Types above 0x7fffffff are held as negative ints, so -1 is type 0xffffffff. A value named @
    // has to stay apart from the default value, whose name is empty and whose line begins with a
    // bare @.
    const struct
    {
        const char *row;
        QString name;
        int type;
        QByteArray data;
    } rows[] = {
        {"text", "Homepage", 1, QByteArray("qrc:/start/index.html\0", 22)},
        {"text, quotes and backslashes", "q\"u\\o\"te\\", 1, QByteArray("\"C:\\x\\\" \\\\\0", 11)},
        {"text holding CR and LF", "lines", 1, QByteArray("a\r\nb\rc\n\0", 8)},
        {"text holding NUL", "nul", 1, QByteArray("a\0b\0", 4)},
        {"text without its NUL", "open", 1, QByteArray("abc")},
        {"empty text, no NUL", "bare", 1, QByteArray()},
        {"text, unicode", "ü", 1, utf8("Gr\xc3\xbc\xc3\x9f" "e \xe6\xbc\xa2\xf0\x9f\x98\x80\0", 16)},
        {"expandable text", "path", 2, QByteArray("%SystemRoot%\\x\0", 15)},
        {"text list", "multi", 7, QByteArray("one\0two\0\0", 9)},
        {"bytes", "bin", 3, QByteArray("\x00\x7f\x80\xff", 4)},
        {"no bytes", "none", 3, QByteArray()},
        {"dword", "dword", 4, QByteArray("\xff\xff\xff\xff", 4)},
        {"dword of two bytes", "short", 4, QByteArray("\x01\x02", 2)},
        {"type 0", "zero", 0, QByteArray("\x01", 1)},
        {"qword", "qword", 11, QByteArray(8, '\x7f')},
        {"type 0x7fffffff", "high", 0x7fffffff, QByteArray("\x05", 1)},
        {"type 0x80000000", "top bit", int(0x80000000u), QByteArray("\x06", 1)},
        {"type 0xffffffff", "all bits", -1, QByteArray("\x07", 1)},
        {"default value", "", 1, QByteArray("d\0", 2)},
        {"name holding NUL", QStringView(u"a\0b", 3).toString(), 4, QByteArray(4, '\0')},
        {"name @", "@", 1, QByteArray("x\0", 2)},
        {"name with blanks at both ends", " x ", 1, QByteArray(" y \0", 4)},
    };
    for (const auto &row : rows) {
        for (Format format : {Format::Version5, Format::Regedit4}) {
            // The format goes into the tag alone; the test function reads it back from there, so
            // the two spellings must stay in step.
            QTest::addRow("%s, %s", row.row, format == Format::Version5 ? "5.00" : "REGEDIT4")
                << row.name << row.type << row.data;
        }
    }
}

void tst_RegText::everyValueComesBack()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    const bool version5 = QString::fromLatin1(QTest::currentDataTag()).endsWith(u"5.00");
    const Format format = version5 ? Format::Version5 : Format::Regedit4;

    QString why;
    const auto line = RegText::valueLine(RegistryValue{name, type, data}, format, &why);
    QVERIFY2(line, qPrintable(why));
    // Line breaks inside the data must be encoded, since one value has to stay one line for the
    // reader.
    QVERIFY(!line->contains(u'\n') && !line->contains(u'\r'));

    // Read back as an import reads a line: the name, "=", the data.
    qsizetype at = 0;
    QString readName;
    if (line->startsWith(u'@')) {
        at = 1;
    } else {
        // quotedText() moves the index past the closing quote, which is why the character at it is
        // then the equals sign.
        const auto quotedName = RegText::quotedText(*line, at);
        QVERIFY(quotedName);
        readName = *quotedName;
    }
    QCOMPARE(readName, name);
    QCOMPARE(line->at(at), u'=');
    const auto read = RegText::valueData(QStringView(*line).sliced(at + 1), format);
    QVERIFY(read);
    QCOMPARE(read->type, type);
    QCOMPARE(read->bytes, data);
}

void tst_RegText::valuesThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("name holding LF") << "a\nb" << 1 << QByteArray("x\0", 2);
    QTest::newRow("name holding CR") << "a\rb" << 4 << QByteArray(4, '\0');
    // 0xff cannot occur in UTF-8, and in the next row 0xc3 announces a second byte but NUL
    // follows.
    QTest::newRow("text that is not UTF-8") << "bad" << 1 << QByteArray("\xff\xfe\0", 3);
    QTest::newRow("text list that is not UTF-8") << "bad" << 7 << QByteArray("\xc3\0\0", 3);
}

void tst_RegText::valuesThatCannotBeWritten()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QByteArray, data);
    // Refusal must not depend on the format. The type 3 write afterwards leaves out names with a
    // line break, because for those the name and not the data is the obstacle.
    for (Format format : {Format::Version5, Format::Regedit4}) {
        QString why;
        QVERIFY(!RegText::valueLine(RegistryValue{name, type, data}, format, &why));
        QVERIFY(!why.isEmpty());
    }
    // The same bytes as binary data are no trouble.
    if (!name.contains(u'\n') && !name.contains(u'\r'))
        QVERIFY(RegText::valueLine(RegistryValue{name, 3, data}, Format::Version5));
}

void tst_RegText::textDataFollowsTheHeader_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("version5");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("stored");

    // As the registry editor exports "Homepage" and a text list.
    QTest::newRow("5.00 expandable text") << "hex(2):68,00,6f,00,6d,00,65,00,00,00" << true << 2
                                          << QByteArray("home\0", 5);
    // UTF-16 little endian becomes UTF-8 in the store: 61,00 is one byte, fc,00 becomes c3 bc, and
    // each 00,00 shrinks to one NUL, so ten bytes end as six.
    QTest::newRow("5.00 text list") << "hex(7):61,00,00,00,fc,00,00,00,00,00" << true << 7
                                    << QByteArray("a\0\xc3\xbc\0\0", 6);
    // 3d,d8 and 00,de are the surrogates D83D and DE00, together U+1F600, which takes four bytes
    // in UTF-8.
    QTest::newRow("5.00 text beyond the BMP") << "hex(1):3d,d8,00,de,00,00" << true << 1
                                              << QByteArray("\xf0\x9f\x98\x80\0", 5);
    QTest::newRow("5.00 binary stays bytes") << "hex:68,00" << true << 3 << QByteArray("h\0", 2);
    QTest::newRow("REGEDIT4 expandable text") << "hex(2):68,6f,6d,65,00" << false << 2 << QByteArray("home\0", 5);
    // Under REGEDIT4 the bytes are taken as they stand; pairing them up as UTF-16 would garble
    // c3,bc.
    QTest::newRow("REGEDIT4 text in UTF-8") << "hex(1):c3,bc,00" << false << 1 << QByteArray("\xc3\xbc\0", 3);
}

void tst_RegText::textDataFollowsTheHeader()
{
    QFETCH(QString, data);
    QFETCH(bool, version5);
    QFETCH(int, type);
    QFETCH(QByteArray, stored);

    const auto read = RegText::valueData(data, version5 ? Format::Version5 : Format::Regedit4);
    QVERIFY(read);
    QCOMPARE(read->type, type);
    QCOMPARE(read->bytes, stored);
}

void tst_RegText::exportRefusesAndNamesTheValue()
{
    QTemporaryDir dir;
    RegistryStore store(dir.filePath(QStringLiteral("registry.sqlite3")));
    // Stored as Software\Ok but exported as software\ok below: the lookup ignores case, and the
    // file shows the stored spelling.
    QVERIFY(store.setValue(0x80000001u, QStringLiteral("Software\\Ok"), QStringLiteral("fine"), 1,
                           QByteArray("x\0", 2)));
    QVERIFY(store.setValue(0x80000001u, QStringLiteral("Software\\Ok\\Deep"), QStringLiteral("two\nlines"), 1,
                           QByteArray("x\0", 2)));
    const QString file = dir.filePath(QStringLiteral("out.reg"));
    // Old content in the target shows that a refused export does not touch it.
    writeBytes(file, "kept");

    QString problem;
    QVERIFY(!RegText::exportKey(store, 0x80000001u, QStringLiteral("software\\ok"), file, &problem));
    QVERIFY2(problem.contains(QStringLiteral("\"two\nlines\"")), qPrintable(problem));
    QVERIFY2(problem.contains(QStringLiteral("HKEY_CURRENT_USER\\Software\\Ok\\Deep")), qPrintable(problem));
    QCOMPARE(readBytes(file), QByteArray("kept"));

    // Without it the key exports, as the registry editor writes the file.
    QVERIFY(store.deleteValue(0x80000001u, QStringLiteral("Software\\Ok\\Deep"), QStringLiteral("two\nlines")));
    QVERIFY(RegText::exportKey(store, 0x80000001u, QStringLiteral("software\\ok"), file, &problem));
    const QByteArray bytes = readBytes(file);
    QVERIFY(bytes.startsWith("\xff\xfe"));
    // The Deep key has no values left but keeps its section, and the text value is written without
    // its closing NUL.
    QCOMPARE(RegText::decodeFile(bytes),
             QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ok]\r\n"
                            "\"fine\"=\"x\"\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ok\\Deep]\r\n"));

    // On a full disk the export fails and says so; no cut file is left.
    bool exported = true;
    {
        const FileSizeLimit limit(16);
        exported = RegText::exportKey(store, 0x80000001u, QStringLiteral("software\\ok"), file, &problem);
    }
    QVERIFY(!exported);
    QVERIFY2(problem.contains(QStringLiteral("could not be written")), qPrintable(problem));
    // The file from the export before is gone too: a refusal keeps the old target, a failed write
    // removes it.
    QVERIFY(!QFileInfo::exists(file));
    QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("out.reg*")}, QDir::Files | QDir::Hidden), QStringList());
}

QTEST_GUILESS_MAIN(tst_RegText)
#include "tst_regtext.moc"
