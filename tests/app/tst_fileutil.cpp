/*
 * Checks the file helpers, the window icon helper and the built-in resources against real files,
 * widgets and ":/" paths. The file tests set up an item in a temporary folder, call a helper and
 * then look at the disk again, because a refusal must also leave everything as it was. Causes of
 * failure are brought about for real, by a small mounted disk, a lowered file size limit or a
 * withdrawn write permission. The icon tests mostly compare cache keys, which match when two icons
 * share their data, not when they merely look alike. The last tests call no helper and read the
 * resources directly.
 */
#include "store/FileUtil.h"
#include "controls/WindowIcon.h"
#include "hosts/ReadOnlyFolder.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"
#include "support/SmallDisk.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include <sys/stat.h>

namespace {

// An icon of one flat colour, to tell an unchanged icon from a replaced one.
QIcon plainIcon(Qt::GlobalColor colour)
{
    // A new pixmap gives the icon a cache key of its own, so two calls with the same colour still
    // make icons the tests can tell apart.
    QPixmap picture(16, 16);
    picture.fill(colour);
    return QIcon(picture);
}

} // namespace

// Qt Test finds the rows of a test by its name plus _data and runs the test once for each row, so
// the two must be renamed together.
class TestFileUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presence_data();
    void presence();
    void failedReplaceNamesItsReason_data();
    void failedReplaceNamesItsReason();
    void linksAreFollowedOrReplaced_data();
    void linksAreFollowedOrReplaced();
    void windowIconFromResources();
    void missingIconLeavesWindowsAlone();
    void picturesAreBuiltIn_data();
    void picturesAreBuiltIn();
    void startPageIsSelfContained();
};

// Two rules show in the rows. A dot at the start of the item's own name hides it from both checks,
// while a hidden parent folder makes no difference. A folder counts for pathIsPresent but not for
// fileIsPresent, and a named pipe counts for neither.
void TestFileUtil::presence_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("filePresent");
    QTest::addColumn<bool>("pathPresent");

    QTest::newRow("file") << "file" << true << true;
    QTest::newRow("empty file") << "empty" << true << true;
    QTest::newRow("read-only file") << "readonly" << true << true;
    QTest::newRow("folder") << "folder" << false << true;
    QTest::newRow("folder with trailing slash") << "folder/" << false << true;
    QTest::newRow("hidden file") << "hidden" << false << false;
    QTest::newRow("hidden folder") << "hiddenfolder" << false << false;
    QTest::newRow("file inside a hidden folder") << "inhidden" << true << true;
    QTest::newRow("named pipe") << "fifo" << false << false;
    QTest::newRow("missing") << "missing" << false << false;
    QTest::newRow("empty path") << "" << false << false;
}

void TestFileUtil::presence()
{
    QFETCH(QString, kind);
    QFETCH(bool, filePresent);
    QFETCH(bool, pathPresent);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The "missing" row keeps this path and matches no branch below, so nothing is created for it.
    // The empty row gets a null string.
    QString path = kind.isEmpty() ? QString() : dir.filePath(QStringLiteral("Item.ini"));
    if (kind == u"file") {
        writeBytes(path, "data\r\n");
    } else if (kind == u"empty") {
        writeBytes(path, QByteArray());
    } else if (kind == u"readonly") {
        writeBytes(path, "data\r\n");
        // On Unix, deleting needs write permission on the folder, not on the file, so
        // deleteIfPresent is still expected to remove this one.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser));
    } else if (kind.startsWith(u"folder")) {
        // The slash is added after the folder is made, so that the helpers receive it as part of
        // the path.
        QVERIFY(QDir().mkpath(path));
        if (kind.endsWith(u'/'))
            path += u'/';
    } else if (kind == u"hidden") {
        path = dir.filePath(QStringLiteral(".Item.ini"));
        writeBytes(path, "data\r\n");
    } else if (kind == u"hiddenfolder") {
        path = dir.filePath(QStringLiteral(".Photo"));
        QVERIFY(QDir().mkpath(path));
    } else if (kind == u"inhidden") {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral(".local"))));
        path = dir.filePath(QStringLiteral(".local/Item.ini"));
        writeBytes(path, "data\r\n");
    } else if (kind == u"fifo") {
        // Opening a pipe for reading blocks until a writer comes, so a presence check that opened
        // its path would hang on this row.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }

    QCOMPARE(fileIsPresent(path), filePresent);
    QCOMPARE(pathIsPresent(path), pathPresent);

    // Taken before the deletion. A plain file gives true && !true, so it must be gone afterwards;
    // a hidden file gives true && !false, so it must still be there; a missing one was never there
    // and stays absent.
    const bool existed = !path.isEmpty() && QFileInfo::exists(path);
    deleteIfPresent(path);
    // Only what fileIsPresent accepts is deleted; the rest stays as it was.
    QCOMPARE(!path.isEmpty() && QFileInfo::exists(path), existed && !filePresent);
}

void TestFileUtil::failedReplaceNamesItsReason_data()
{
    // `cause` selects the set-up in the test, and `why` is compared word for word with the reason
    // replaceFileWhole reports.
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("why");

    QTest::newRow("full disk") << "full disk" << "there is no space left on the disk";
    QTest::newRow("file size limit")
        << "size limit" << "the file would grow past the file size limit that ulimit -f sets for this program";
    QTest::newRow("read-only folder") << "read-only folder" << "there is no permission to write in its folder";
    QTest::newRow("read-only file") << "read-only file" << "there is no permission to write to the file";
    QTest::newRow("read-only disk") << "read-only disk" << "the disk that holds it is read-only";
    QTest::newRow("missing folder") << "missing folder" << "its folder does not exist";
    QTest::newRow("folder in the way") << "folder" << "a folder of that name is in the way";
}

void TestFileUtil::failedReplaceNamesItsReason()
{
    QFETCH(QString, cause);
    QFETCH(QString, why);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    // Declared after `dir` and so destroyed before it, while the folder the disk is mounted on
    // still exists.
    std::unique_ptr<SmallDisk> disk;
    if (cause == u"full disk" || cause == u"read-only disk") {
        // 64 KiB, against the 256 KiB written below, so the new content can't fit. The read-only
        // case uses the same disk but fails for its other reason.
        disk = std::make_unique<SmallDisk>(folder, 64 * 1024);
        if (!disk->isMounted())
            QSKIP("a small disk of its own needs root");
    }
    QString path = folder + QStringLiteral("/Favorites.ini");
    const QByteArray old("old\r\n");
    if (cause == u"missing folder")
        path = folder + QStringLiteral("/gone/Favorites.ini");
    else if (cause == u"folder")
        QVERIFY(QDir().mkpath(path));
    else
        writeBytes(path, old);
    // Done after the old file is written, which a read-only disk would no longer allow.
    if (cause == u"read-only disk")
        QVERIFY(disk->makeReadOnly());
    // Hidden entries are listed too, so a temporary file left behind under a dotted name shows up
    // in the comparison at the end.
    const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QString told;
    // Starts as true, so the test can't pass unless a call really reports failure.
    bool written = true;
    const QByteArray bytes(256 * 1024, 'x');
    if (cause == u"size limit") {
        // Lives just for this branch, so the limit covers the write and not the checks that
        // follow. 4096 bytes is far below the 256 KiB to be written.
        const FileSizeLimit limit(4096);
        written = replaceFileWhole(path, bytes, &told);
    } else if (cause.startsWith(u"read-only f")) {
        // The prefix "read-only f" matches the folder and the file rows but not "read-only disk",
        // which was prepared above and takes the last branch. The guard is given the file itself
        // in the file row.
        const ReadOnlyFolder readOnly(cause == u"read-only folder" ? folder : path);
        written = replaceFileWhole(path, bytes, &told);
    } else {
        written = replaceFileWhole(path, bytes, &told);
    }

    QVERIFY(!written);
    QCOMPARE(told, why);
    // The old file stays as it was, with nothing half-written beside it.
    if (QFileInfo(path).isFile())
        QCOMPARE(readBytes(path), old);
    // In the missing-folder row both lists are empty, which also proves that the failed write
    // didn't create the folder "gone".
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
}

void TestFileUtil::linksAreFollowedOrReplaced_data()
{
    QTest::addColumn<bool>("notLinked");
    QTest::newRow("list file: the link stays, its target is replaced") << false;
    QTest::newRow("never a link: the link is replaced, its target untouched") << true;
}

// A file that must never be a link is written as a file of its own in the
// link's place, however late the link was planted.
void TestFileUtil::linksAreFollowedOrReplaced()
{
    QFETCH(bool, notLinked);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    const QString name = dir.filePath(QStringLiteral("saved.html"));
    writeBytes(target, "precious");
    // QFile::link makes `name` a link that points to `target`, so until the write both names lead
    // to the same bytes.
    QVERIFY(QFile::link(target, name));

    QString why;
    QVERIFY(notLinked ? replaceFileWholeNotLinked(name, "new", &why) : replaceFileWhole(name, "new", &why));
    // Reading `name` gives "new" in both rows, so the link itself and the bytes of the target have
    // to be checked to tell the two functions apart.
    QCOMPARE(QFileInfo(name).isSymLink(), !notLinked);
    QCOMPARE(readBytes(target), notLinked ? QByteArray("precious") : QByteArray("new"));
    QCOMPARE(readBytes(name), QByteArray("new"));
    // The link gave way to a newly made file; the mask leaves just the bit that lets others write,
    // which must be clear.
    if (notLinked)
        QCOMPARE(QFile::permissions(name) & QFileDevice::WriteOther, QFileDevice::Permissions());
}

void TestFileUtil::windowIconFromResources()
{
    QWidget owner;
    QDialog window(&owner);
    QWidget bystander;
    const QIcon ownerIcon = plainIcon(Qt::red);
    owner.setWindowIcon(ownerIcon);
    bystander.setWindowIcon(ownerIcon);

    // With false as the last argument, the icon goes to the window alone and the owner keeps its
    // own, as checked below.
    applyWindowIcon(&window, QStringLiteral("SETICO"), false);
    const QList<QSize> sizes = window.windowIcon().availableSizes();
    QCOMPARE(sizes, (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
    QCOMPARE(owner.windowIcon().cacheKey(), ownerIcon.cacheKey());
    // A further window shares the pictures decoded for the first.
    QDialog further;
    applyWindowIcon(&further, QStringLiteral("SETICO"), false);
    // Equal keys mean the same pixmap data, where a second decoding would give equal pixels under
    // a different key.
    QCOMPARE(further.windowIcon().pixmap(32, 32).cacheKey(), window.windowIcon().pixmap(32, 32).cacheKey());

    // With the owner: the owner at the end of the chain and the application.
    QWidget top;
    // Qt::Window makes this a window of its own although it has a parent, so the chain runs from
    // `inner` through `middle` to `top`.
    QWidget middle(&top, Qt::Window);
    QDialog inner(&middle);
    applyWindowIcon(&inner, QStringLiteral("ZTLWMERE"), true);
    const QImage expected = QImage(QStringLiteral(":/icons/ZTLWMERE-32.png"))
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Both sides are brought to one format first, because a pixmap may hand back its image in
    // another format than the PNG was read in.
    QCOMPARE(inner.windowIcon().pixmap(32, 32).toImage().convertToFormat(expected.format()), expected);
    QCOMPARE(top.windowIcon().cacheKey(), inner.windowIcon().cacheKey());
    QCOMPARE(QApplication::windowIcon().cacheKey(), inner.windowIcon().cacheKey());
    // windowIcon() of a widget without an icon answers with its parent's, so it would look set
    // here. The attribute tells whether `middle` was given one itself.
    QVERIFY(!middle.testAttribute(Qt::WA_SetWindowIcon));
    QCOMPARE(bystander.windowIcon().cacheKey(), ownerIcon.cacheKey());
}

void TestFileUtil::missingIconLeavesWindowsAlone()
{
    QWidget owner;
    QDialog window(&owner);
    const QIcon before = plainIcon(Qt::blue);
    window.setWindowIcon(before);
    owner.setWindowIcon(before);
    QApplication::setWindowIcon(before);

    // An unknown name, an empty name and a null window. All three pass true, so a half-done call
    // would show on the owner or the application; the last has a valid icon name and must still
    // not reach the application.
    applyWindowIcon(&window, QStringLiteral("NOSUCHICON"), true);
    applyWindowIcon(&window, QString(), true);
    applyWindowIcon(nullptr, QStringLiteral("SETICO"), true);

    QCOMPARE(window.windowIcon().cacheKey(), before.cacheKey());
    QCOMPARE(owner.windowIcon().cacheKey(), before.cacheKey());
    QCOMPARE(QApplication::windowIcon().cacheKey(), before.cacheKey());
}

void TestFileUtil::picturesAreBuiltIn_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<int>("size");
    // Paths are put together from name and size, such as ":/icons/SETICO-16.png". The loops make 9
    // icon rows and 10 toolbar rows.
    for (const char *icon : {"SETICO", "ZTLWMERE", "ZWREN57"})
        for (const int size : {16, 32, 48})
            QTest::addRow("%s-%d", icon, size)
                << QStringLiteral(":/icons/%1-%2.png").arg(QLatin1String(icon)).arg(size) << size;
    for (const char *button : {"back", "forward", "stop", "refresh", "bookmark"})
        for (const int size : {16, 32})
            QTest::addRow("%s-%d", button, size)
                << QStringLiteral(":/toolbar/%1-%2.png").arg(QLatin1String(button)).arg(size) << size;
    QTest::newRow("header") << ":/pictures/header.png" << 32;
    QTest::newRow("bullet") << ":/pictures/bullet.png" << 16;
}

void TestFileUtil::picturesAreBuiltIn()
{
    QFETCH(QString, resource);
    QFETCH(int, size);
    const QImage picture(resource);
    // An absent or unreadable resource loads as a null image of size 0 x 0 and fails here, before
    // any pixel is asked for.
    QCOMPARE(picture.size(), QSize(size, size));
    // A drawn shape over a see-through ground.
    int covered = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            covered += picture.pixelColor(x, y).alpha() > 0;
    // At least a sixth of the pixels must be visible, in whole numbers: 42 of 256 at size 16, 170
    // of 1024 at size 32 and 384 of 2304 at size 48. The corner check below then rules out an
    // opaque background.
    QVERIFY2(covered >= size * size / 6, qPrintable(QString::number(covered)));
    QVERIFY(picture.pixelColor(0, 0).alpha() < 255);
}

void TestFileUtil::startPageIsSelfContained()
{
    QFile page(QStringLiteral(":/start/index.html"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY(html.contains(QStringLiteral("<title>Brindlemar 8</title>")));
    QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));

    // Every picture and style sheet it names is built in beside it.
    const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"]*)\""));
    // Counted because the loop would pass without checking anything if the page's markup changed
    // and the pattern, which expects double quotes, no longer matched.
    int references = 0;
    for (const auto &match : reference.globalMatch(html)) {
        const QString target = match.captured(1);
        // A colon would mean a scheme such as http: or data:, while the page may name just
        // relative paths.
        QVERIFY2(!target.contains(u':'), qPrintable(target));
        // cleanPath resolves the steps upwards: "../pictures/bullet.png" becomes
        // ":/pictures/bullet.png".
        QVERIFY2(QFile::exists(QDir::cleanPath(QStringLiteral(":/start/") + target)), qPrintable(target));
        ++references;
    }
    QVERIFY(references > 0);

    QFile style(QStringLiteral(":/start/start.css"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    const QString css = QString::fromUtf8(style.readAll());
    // The scan above sees just the HTML, so anything the style sheet loaded through url() or
    // @import would escape it.
    QVERIFY(!css.contains(QStringLiteral("url("), Qt::CaseInsensitive));
    QVERIFY(!css.contains(QStringLiteral("@import"), Qt::CaseInsensitive));
}

// QTEST_MAIN rather than the guiless form, because widgets and pixmaps need a running
// QApplication.
QTEST_MAIN(TestFileUtil)
#include "tst_fileutil.moc"
