#include "app/CommandLine.h"

#include <QStringList>

QString commandTail(int argc, const char *const *argv)
{
    QStringList parts;
    for (int i = 1; i < argc; ++i)
        parts.append(QString::fromLocal8Bit(argv[i]));
    return parts.join(QLatin1Char(' '));
}

EntryAction entryActionFor(const QString &tail)
{
    if (tail == QLatin1String("/link"))
        return EntryAction::StartMenuShortcut;
    if (tail == QLatin1String("/linkdesk"))
        return EntryAction::DesktopShortcut;
    if (tail.isEmpty())
        return EntryAction::normalStart;
    if (tail == QLatin1String("/vesk"))
        return EntryAction::OldCredit;
    if (tail == QLatin1String("/about"))
        return EntryAction::About;
    if (tail == QLatin1String(PrivateSwitch))
        return EntryAction::PrivateStart;
    return EntryAction::normalStart;
}
