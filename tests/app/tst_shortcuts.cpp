/*
 * Creates menu and desktop shortcuts in a throwaway home folder and reads the written desktop
 * entries back as plain text. Qt Test calls init before each test function and each data row, so
 * every run starts with an empty menu, an empty desktop folder and a new program folder path. The
 * last test is a table check of the product family lookup and touches no files.
 */
#include "app/Shortcuts.h"
#include "platform/desktop/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The shortcuts are desktop entries in the user's menu and desktop folders;
// each test points HOME and the XDG folders at a temporary directory.
class TestShortcuts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void startMenuShortcutInBrandAndFamilyFolders();
    void secondRunReplacesTheShortcut();
    void desktopShortcutCreatesNoFolder();
    void execKeepsAPathWithBlanksWhole();
    void familyTable_data();
    void familyTable();

private:
    QString readKey(const QString &file, const QString &key);

    // Held by pointer so that init can put a new directory in its place; the old one is deleted
    // with its contents at that moment.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
};

void TestShortcuts::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    qputenv("HOME", m_dir->path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_dir->path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir->path() + "/config").toUtf8());
    // The desktop folder is made here, unlike the program folder below, which is just named and
    // left for the shortcut code to create.
    QDir().mkpath(m_dir->path() + "/Desktop");
    m_program = m_dir->path() + "/home";
}

// Returns the raw text after "key=" in the first line that starts so, with no unescaping and no
// regard to groups. An unreadable file gives "<missing>", an absent key a null string, so a failed
// comparison tells the two apart.
QString TestShortcuts::readKey(const QString &file, const QString &key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

void TestShortcuts::startMenuShortcutInBrandAndFamilyFolders()
{
    createStartMenuShortcut(m_program, "/usr/bin/brindlemar");
    const QString file = m_dir->path() + "/data/applications/Tallowmere/Brindlemar/Brindlemar 8.desktop";
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(readKey(file, "Type"), QStringLiteral("Application"));
    QCOMPARE(readKey(file, "Name"), QStringLiteral("Brindlemar 8"));
    QCOMPARE(readKey(file, "Exec"), QStringLiteral("\"/usr/bin/brindlemar\""));
    QCOMPARE(readKey(file, "Comment"), QStringLiteral("Brindlemar 8 Internet Web Browser"));
    QCOMPARE(readKey(file, "Path"), m_program);
    QCOMPARE(readKey(file, "Icon"), m_program + "/brindlemar.png");
    // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and an
    // empty icon.
    QVERIFY(QFileInfo(m_program + "/brindlemar.png").size() > 0);
    QVERIFY(QFileInfo(file).permissions() & QFile::ExeOwner);
}

void TestShortcuts::secondRunReplacesTheShortcut()
{
    createStartMenuShortcut(m_program, "/old/brindlemar");
    createStartMenuShortcut(m_program, "/new/brindlemar");
    const QString folder = m_dir->path() + "/data/applications/Tallowmere/Brindlemar";
    // A single file in the folder shows that the second call overwrote the entry and did not add
    // another beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"Brindlemar 8.desktop"});
    QCOMPARE(readKey(folder + "/Brindlemar 8.desktop", "Exec"), QStringLiteral("\"/new/brindlemar\""));
}

void TestShortcuts::desktopShortcutCreatesNoFolder()
{
    const QString desktop = getShellFolder(16);
    QCOMPARE(desktop, m_dir->path() + "/Desktop");
    createDesktopShortcut(m_program, "/usr/bin/brindlemar");
    QCOMPARE(QDir(desktop).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"Brindlemar 8.desktop"});
    QVERIFY(!QFileInfo::exists(m_dir->path() + "/data/applications/Tallowmere"));
}

void TestShortcuts::execKeepsAPathWithBlanksWhole()
{
    createDesktopShortcut(m_program, "/opt/my apps/brind\"lemar$x");
    // Two layers of escaping add up here. Quoting for Exec puts a backslash before the quote and
    // the dollar sign, and the entry's string format then doubles each backslash. So $ becomes \$
    // and is stored as \\$, while the blank needs just the surrounding quotes.
    QCOMPARE(readKey(m_dir->path() + "/Desktop/Brindlemar 8.desktop", "Exec"),
             QStringLiteral("\"/opt/my apps/brind\\\\\"lemar\\\\$x\""));
}

void TestShortcuts::familyTable_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("family");
    // The code comes from the program itself, so this row follows it if it changes.
    QTest::newRow("this program") << trademarkCode() << "Brindlemar";
    QTest::newRow("unlisted") << "XYZ" << "";
    QTest::newRow("case matters") << "brndl8" << "";
}

void TestShortcuts::familyTable()
{
    QFETCH(QString, code);
    QFETCH(QString, family);
    QCOMPARE(productFamilyFolder(code), family);
}

QTEST_GUILESS_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
