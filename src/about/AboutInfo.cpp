/*
 * Gathers the program's identity and engine versions into one record and turns it into the about
 * window's texts. programVersionRecord fills the record; the label, caption, version and engine
 * functions only read what they are passed, so they also work on a record made by hand. The build
 * date and the terms come from constants in AboutTexts instead. No state is kept between calls
 * apart from one compiled date pattern.
 */
#include "about/AboutInfo.h"

#include "about/AboutTexts.h"
#include "platform/web/EngineVersion.h"
#include "store/Identity.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include <span>

namespace {

QString versionNumbers(const VersionRecord &record)
{
    return QStringLiteral("%1.%2.%3").arg(record.major).arg(record.minor).arg(record.revision);
}

// Puts the separating empty line in front of a section, never after it, so the text neither starts
// nor ends with one. Whether a section is the first is read from the list itself, so all sections
// must go into the same list.
void appendSection(QStringList &lines, const char *heading, std::span<const char *const> paragraphs)
{
    if (!lines.isEmpty())
        lines.append(QString());
    lines.append(QString::fromLatin1(heading));
    lines.append(QString(61, u'='));
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0)
            lines.append(QString());
        lines.append(QString::fromUtf8(paragraphs[i]));
    }
}

} // namespace

VersionRecord programVersionRecord()
{
    VersionRecord record;
    record.productName = QString::fromUtf8(Identity::ProductName);
    record.fileDescription = QString::fromUtf8(Identity::FileDescription);
    record.comments = QString::fromUtf8(Identity::Comments);
    record.companyName = QString::fromUtf8(Identity::CompanyName);
    record.copyright = QString::fromUtf8(Identity::LegalCopyright);
    record.trademarks = QString::fromUtf8(Identity::LegalTrademarks);
    record.major = Identity::Major;
    record.minor = Identity::Minor;
    record.revision = Identity::Revision;
    // Qt knows this path only once the application object exists, so the record has to be made
    // after that.
    record.executablePath = QCoreApplication::applicationFilePath();
    const EngineVersion engine = runningEngineVersion();
    record.qtVersion = engine.qt;
    record.webEngineVersion = engine.webEngine;
    record.chromiumVersion = engine.chromium;
    return record;
}

// The name in each pair is how a text finds its label, so it must match the label's name exactly.
// The description and the comments go through doubledAmpersands here, and a caller must not double
// them again.
QList<LabelText> aboutLabelTexts(const VersionRecord &record, const QLocale &locale)
{
    return {
        {"APPTITLE", u' ' + record.productName + u' ' + versionNumbers(record)},
        {"APPDESP", QStringLiteral("  ") + doubledAmpersands(record.fileDescription)},
        {"APPPRODUCT", record.productName},
        {"APPVERSION", versionLine(record)},
        {"LBL_COMDATE", buildDateText(locale)},
        {"APPCOMPANY", record.companyName},
        {"APPCOMMENTS", doubledAmpersands(record.comments)},
        {"APPDEV", record.trademarks},
        {"APPCOPYTRADE", record.copyright + QStringLiteral(" @ ") + record.trademarks},
        {"LBL_PATHRUN", record.executablePath},
        {"APPENGINE", engineLine(record)},
    };
}

QString aboutCaption(const VersionRecord &record)
{
    return QString::fromLatin1(AboutTexts::CaptionPrefix) + record.productName;
}

QString versionLine(const VersionRecord &record)
{
    return QString::fromLatin1(AboutTexts::VersionPrefix) + versionNumbers(record);
}

QString engineLine(const VersionRecord &record)
{
    using namespace AboutTexts;
    // Empty versions are skipped before joining, so no stray comma appears when one is unknown.
    QStringList parts;
    if (!record.qtVersion.isEmpty())
        parts << QString::fromLatin1(QtPrefix) + record.qtVersion;
    if (!record.webEngineVersion.isEmpty())
        parts << QString::fromLatin1(WebEnginePrefix) + record.webEngineVersion;
    QString line = parts.join(QStringLiteral(", "));
    if (!record.chromiumVersion.isEmpty()) {
        const QString chromium = QString::fromLatin1(ChromiumPrefix) + record.chromiumVersion;
        // Brackets make sense only after something else: with no other version known, the Chromium
        // text stands alone. With none known at all the line is empty.
        line = line.isEmpty() ? chromium : line + QStringLiteral(" (") + chromium + u')';
    }
    return line;
}

QString administratorText(bool administrator)
{
    return QString::fromLatin1(administrator ? AboutTexts::Administrator : AboutTexts::NotAdministrator);
}

// Not to be applied twice: "A&B" becomes "A&&B", and a second pass would make it "A&&&&B".
QString doubledAmpersands(const QString &text)
{
    QString doubled = text;
    return doubled.replace(u'&', QStringLiteral("&&"));
}

QDate readShortDate(const QString &text, const QLocale &locale)
{
    // Any single non-digit separates the numbers, so 5/6/2026, 05.06.2026 and 5-6-2026 all match.
    // A two-digit year or surrounding text does not.
    static const QRegularExpression shape(QStringLiteral("^(\\d{1,2})\\D(\\d{1,2})\\D(\\d{4})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (!match.hasMatch())
        return {};
    const int first = match.captured(1).toInt();
    const int second = match.captured(2).toInt();
    const int year = match.captured(3).toInt();
    // Only the order of day and month matters; a locale that writes the year
    // first still says which of the two comes next.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    // For "05/06/2026", a format such as M/d/yy gives 6 May and dd/MM/yyyy gives 5 June. A format
    // with neither letter counts as day first.
    const bool monthFirst = month >= 0 && (day < 0 || month < day);
    // QDate itself rejects impossible days, so 31/02/2026 comes back invalid like a text that did
    // not match.
    return monthFirst ? QDate(year, first, second) : QDate(year, second, first);
}

QString buildDateText(const QLocale &locale)
{
    const QString written = QString::fromLatin1(AboutTexts::BuildDate);
    const QDate date = readShortDate(written, locale);
    const QString bracketed = u'(' + written + u')';
    // The written date is still shown when it cannot be read in this locale, as with 05/13/2026
    // where the day comes first.
    if (!date.isValid())
        return bracketed;
    return locale.toString(date, QLocale::LongFormat) + u' ' + bracketed;
}

// Keeps the slash, so a file directly under the root gives "/" and not an empty text.
// "/opt/app/tool" gives "/opt/app/".
QString folderPart(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash + 1);
}

// The order of the calls is the order on the page. Joining puts line breaks only between lines, so
// the text has none at its end.
QString termsText()
{
    using namespace AboutTexts;
    QStringList lines;
    appendSection(lines, LicenseHeading, LicenseParagraphs);
    appendSection(lines, DisclaimerHeading, DisclaimerParagraphs);
    appendSection(lines, FeedbackHeading, FeedbackParagraphs);
    return lines.join(u'\n');
}
