#include "support/BrowserFixture.h"

#include "browser/BrowserWindow.h"
#include "store/RegistryAccess.h"

#include <QApplication>
#include <QFile>
#include <QPointer>

namespace {

const QString Key = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");

} // namespace

void BrowserFixture::setNumber(const QString &name, int value)
{
    program().registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, Key, name, value);
}

void BrowserFixture::setText(const QString &name, const QString &value)
{
    program().registry().saveValue(REG_SZ, HKEY_LOCAL_MACHINE, Key, name, value);
}

QString BrowserFixture::value(const QString &name)
{
    return program().registry().getValue(HKEY_LOCAL_MACHINE, Key, name);
}

QStringList BrowserFixture::historyLines()
{
    QFile file(program().historyFile());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

BrowserWindow *BrowserFixture::primary()
{
    program().showPrimaryWindow(Program::StartMode::SingleWindow);
    return qobject_cast<BrowserWindow *>(program().windows().window(WindowRegistry::Slot::PrimaryExplorer));
}

void deleteTopLevelWindows()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->parent())
            windows.append(w);
    }
    qDeleteAll(windows);
}
