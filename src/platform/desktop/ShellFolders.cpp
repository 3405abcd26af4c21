/*
 * Maps numeric folder codes to Linux paths and writes desktop entry files. An entry is first built
 * whole in memory, with its values escaped, then saved through a temporary file and finally made
 * executable.
 */
#include "platform/desktop/ShellFolders.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

QString withoutTrailingSlash(QString path)
{
    // The size test keeps a bare "/" from being cut down to an empty path.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Desktop entry values escape backslashes and line ends; Exec arguments are
// quoted so that a path with blanks or quotes stays one argument.
QString escapeValue(const QString &value)
{
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else
            out += c;
    }
    return out;
}

// Inside the quotes, a double quote, backtick, dollar sign or backslash gets a backslash. A
// percent sign is doubled, since a single one would start a field code such as %f.
QString quoteExecArgument(const QString &arg)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

} // namespace

QString getShellFolder(int csidl)
{
    switch (csidl) {
    case 2:
    case 11: {
        // An empty XDG_DATA_HOME counts as unset, so both give ~/.local/share/applications.
        QString data = qEnvironmentVariable("XDG_DATA_HOME");
        if (data.isEmpty())
            data = QDir::homePath() + QStringLiteral("/.local/share");
        return withoutTrailingSlash(data + QStringLiteral("/applications"));
    }
    case 16:
        return withoutTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    case 38:
        return QStringLiteral("/opt");
    default:
        return QString();
    }
}

bool writeDesktopEntry(const QString &file, const DesktopEntry &entry)
{
    QByteArray text = "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=" + escapeValue(entry.name).toUtf8() + '\n';
    text += "Comment=" + escapeValue(entry.comment).toUtf8() + '\n';
    // Quoting must come before escaping, because a reader undoes them in the opposite order. A
    // path /a$b becomes "/a\$b" when quoted and "/a\\$b" once escaped.
    text += "Exec=" + escapeValue(quoteExecArgument(entry.exec)).toUtf8() + '\n';
    text += "Icon=" + escapeValue(entry.icon).toUtf8() + '\n';
    text += "Path=" + escapeValue(entry.workingDir).toUtf8() + '\n';
    text += "Terminal=false\n";
    text += "Categories=Network;WebBrowser;\n";

    // QSaveFile writes to a temporary file and renames it on commit, so an earlier entry stays
    // whole if any step before that fails.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // A failed flush of the buffered text (a full disk) would still commit.
    if (out.write(text) != text.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    // The run bits are added to those the file has after the commit. False from here means the
    // entry is in place but its permissions could not be changed.
    return QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeGroup
                                           | QFile::ExeOther);
}
