/*
 * Supplies a menu strip with its clock and uptime texts, its icon layout and the file work behind
 * its shortcuts and the copying of the program. defaultAppMenuPlaces gathers the folders and the
 * executable's path into one AppMenuPlaces, which the shortcut and migration functions then read.
 * No state is kept here between calls: whether a shortcut exists is asked of the disk each time.
 */
#include "settings/AppMenuRoutines.h"

#include "store/Identity.h"
#include "platform/desktop/Clock.h"
#include "platform/desktop/ProgramShortcut.h"
#include "platform/desktop/ShellFolders.h"
#include "core/Paths.h"
#include "settings/AppMenuTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace AppMenuTexts;

namespace {

// Design values, in 1/1440 inch.
constexpr int StripHeight = 735;
constexpr int LabelHeight = 255;
constexpr int IconSide = 480;
constexpr int IconTop = 240;
constexpr int NearEdge = 150;
constexpr int FarEdge = 200;
constexpr int TitleGap = 50;

// Letters, spaces and apostrophes are passed over, so "HH:mm" gives ':' and "dd.MM.yy" gives '.'.
// The fallback serves a format that holds nothing else.
QChar firstSeparator(const QString &format, QChar fallback)
{
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'')
            return c;
    }
    return fallback;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString counted(qint64 n, const char *one, const char *many)
{
    return QString::number(n) + QString::fromLatin1(n == 1 ? one : many);
}

// The size test keeps the root folder "/" from becoming an empty path.
QString withoutFinalSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The name old internet shortcuts of the program carry. The title and the
// product name are one name, "Brindlemar 8".
QString internetShortcutName()
{
    return QString::fromUtf8(Identity::ProductName) + QStringLiteral(".url");
}

// The code is what follows the first colon, trimmed. Without a colon it is empty, which matches no
// entry in appMenuFamilyFolder.
QString trademarkCodeOfProgram()
{
    const QString trademark = QString::fromUtf8(Identity::LegalTrademarks);
    const qsizetype colon = trademark.indexOf(u':');
    return colon < 0 ? QString() : trademark.mid(colon + 1).trimmed();
}

} // namespace

QChar timeSeparator(const QLocale &locale)
{
    return firstSeparator(locale.timeFormat(QLocale::ShortFormat), u':');
}

QChar dateSeparator(const QLocale &locale)
{
    return firstSeparator(locale.dateFormat(QLocale::ShortFormat), u'/');
}

// The locale supplies the separators only: the 12-hour clock and the order day, month, year are
// fixed.
QString clockText(const QDateTime &now, const QLocale &locale)
{
    const QTime time = now.time();
    const QDate date = now.date();
    // Hours 0 and 12 both show as 12, so 00:05:09 reads 12:05:09 AM, while 13 shows as 1.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QChar t = timeSeparator(locale);
    const QChar d = dateSeparator(locale);
    return QString::fromLatin1(ClockPrefix) + twoDigits(hour) + t + twoDigits(time.minute()) + t
        + twoDigits(time.second()) + (time.hour() < 12 ? QStringLiteral(" AM ") : QStringLiteral(" PM "))
        + twoDigits(date.day()) + d + twoDigits(date.month()) + d
        + QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QString uptimeText(const QDateTime &bootTime, const QDateTime &now)
{
    // The boot moment is read back from its stamp, as the platform gives it.
    const QString stamp = compactLocalTime(bootTime);
    // The date and time take 14 digits, and whatever follows them is cut off below. An invalid
    // `now` has to stop here, since secsTo would answer 0 and the text would claim a boot this
    // very moment.
    if (stamp.size() < 14 || !now.isValid())
        return QString::fromLatin1(BootTimeUnknown);
    const QDateTime boot = QDateTime::fromString(stamp.left(14), QStringLiteral("yyyyMMddHHmmss"));
    if (!boot.isValid())
        return QString::fromLatin1(BootTimeUnknown);
    // A clock set back before the boot counts no negative time.
    const qint64 s = qMax<qint64>(0, boot.secsTo(now));
    // Each unit is the remainder of the next larger one: 93784 seconds give 1 day, 2 hours, 3
    // minutes and 4 seconds.
    return counted(s / 86400, Day, Days) + counted((s / 3600) % 24, Hour, Hours)
        + counted((s % 3600) / 60, Minute, Minutes) + counted(s % 60, Second, Seconds);
}

AppMenuStripLayout appMenuStripLayout(int width, bool flipped)
{
    AppMenuStripLayout layout;
    layout.canvas = QRect(0, 0, width, StripHeight);
    layout.label = QRect(0, 0, width, LabelHeight);
    // At a width of 3000 the far icon starts at 3000 - 680 = 2320, which leaves 200 free at the
    // right edge. Flipping swaps the two icons' places and leaves the title where it is, at (680,
    // 360).
    const int farLeft = width - (IconSide + FarEdge);
    const int menuLeft = flipped ? NearEdge : farLeft;
    const int flipLeft = flipped ? farLeft : NearEdge;
    layout.menuIcon = QRect(menuLeft, IconTop, IconSide, IconSide);
    layout.flipIcon = QRect(flipLeft, IconTop, IconSide, IconSide);
    // Beside whichever icon stands at the left.
    layout.title = QPoint(NearEdge + IconSide + TitleGap, (IconTop + IconSide) / 2);
    return layout;
}

// The code must match exactly, including case. An unknown one gives an empty name, and
// defaultAppMenuPlaces then adds no family folder to the product path.
QString appMenuFamilyFolder(const QString &trademarkCode)
{
    // The maker's product list. For this program's own family the strip
    // works in the brand's folder itself.
    static const struct {
        const char *code;
        const char *folder;
    } folders[] = {
        {"BRNDL8", "Tallowmere"},
        {"BRNDL7", "Tallowmere"},
        {"ZODUZ", "Tools"},
    };
    for (const auto &f : folders) {
        if (trademarkCode == QLatin1String(f.code))
            return QString::fromLatin1(f.folder);
    }
    return QString();
}

AppMenuPlaces defaultAppMenuPlaces(const QString &programFolder)
{
    AppMenuPlaces places;
    places.startMenu = getShellFolder(11);
    QString byProduct = getShellFolder(2) + QStringLiteral("/Quarrystone");
    const QString family = appMenuFamilyFolder(trademarkCodeOfProgram());
    if (!family.isEmpty())
        byProduct += u'/' + family;
    places.byProduct = byProduct;
    places.desktop = getShellFolder(16);
    // This path ends in a slash, so code that compares it or appends to it passes it through
    // withoutFinalSlash first.
    places.migration = getShellFolder(38) + QStringLiteral("/Quarrystone/Lanternwheel/Apps/");
    places.executable = Paths::executablePath();
    places.programFolder = programFolder;
    return places;
}

bool holdsProgramShortcut(const QString &folder)
{
    // isFile() follows links, so a folder of that name or a link whose target is gone does not
    // count as a shortcut.
    return !folder.isEmpty() && QFileInfo(folder + u'/' + programShortcutFileName()).isFile();
}

// Returns whether the shortcut exists afterwards, not whether the toggle worked: true after a
// removal means the file is still there. The old internet shortcut is deleted in both directions,
// and `makeFolder` matters only when a shortcut is being written.
bool toggleProgramShortcut(const QString &folder, const AppMenuPlaces &places, bool makeFolder)
{
    if (folder.isEmpty())
        return false;
    QFile::remove(folder + u'/' + internetShortcutName());
    if (holdsProgramShortcut(folder)) {
        QFile::remove(folder + u'/' + programShortcutFileName());
    } else {
        if (makeFolder)
            QDir().mkpath(folder);
        writeProgramShortcut(folder, places.programFolder, places.executable);
    }
    return holdsProgramShortcut(folder);
}

bool runsFromMigrationFolder(const AppMenuPlaces &places)
{
    // The paths are compared as text. absolutePath() carries no final slash, so the comparison
    // would fail if the migration folder kept its own.
    return QFileInfo(places.executable).absolutePath() == withoutFinalSlash(places.migration);
}

// Each failure returns early with `copied` unset and the reason in `why`; `copy` holds the
// intended path even then.
MigrationResult migrateProgram(const AppMenuPlaces &places)
{
    MigrationResult result;
    const QString folder = withoutFinalSlash(places.migration);
    result.copy = folder + u'/' + QFileInfo(places.executable).fileName();

    QFile source(places.executable);
    // Opening the file only tests that it can be read; copy() below opens it for itself.
    if (!QFileInfo(places.executable).isFile() || !source.open(QIODevice::ReadOnly)) {
        result.why = QString::fromLatin1(ProgramMissing).arg(places.executable);
        return result;
    }
    source.close();
    if (!QDir().mkpath(folder)) {
        result.why = QString::fromLatin1(FolderNotMade);
        return result;
    }
    // Written beside the copy and renamed over it, so a failure never leaves
    // a broken program under the copy's name.
    const QString part = result.copy + QStringLiteral(".part");
    // QFile::copy does not overwrite, so a part file left by an interrupted run would make every
    // later copy fail.
    QFile::remove(part);
    QFile partFile(part);
    if (!source.copy(part)) {
        result.why = source.errorString();
        QFile::remove(part);
        return result;
    }
    // The copy keeps the source's permissions and gains the owner's execute bit, set before the
    // rename so that the final name does not appear without it.
    partFile.setPermissions(source.permissions() | QFile::ExeOwner);
    // QFile::rename refuses a target that exists, whereas std::rename replaces an earlier copy on
    // POSIX systems. Both names lie in one folder, so the move stays within one file system.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(result.copy).constData()) != 0) {
        // errno is read before the part file is removed, because that call may overwrite it.
        result.why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part);
        return result;
    }
    result.copied = true;
    return result;
}
