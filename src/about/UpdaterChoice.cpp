/*
 * Works out where the updater tool is downloaded from and where it lies on disk, and carries out
 * the user's choices about both. Choosing a server only changes the address held by the running
 * program's update object; nothing is fetched here. Each action ends in a message box over the
 * given parent, whether it succeeded or not.
 */
#include "about/UpdaterChoice.h"

#include "about/AboutTexts.h"
#include "store/BuildSettings.h"
#include "store/FileUtil.h"
#include "store/Identity.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"

#include <QFile>

namespace UpdaterChoice {

namespace {

constexpr auto ToolPath = "/download/ZODUZODO.EXE";
constexpr auto ToolName = "ZOduzodo.exe";

void say(Program &program, QWidget *parent, const char *text, Dialogs::Icon icon)
{
    program.dialogs().message(parent, QString::fromUtf8(text), QString::fromUtf8(Identity::Title), icon);
}

} // namespace

QString updaterAddressOn(const QString &server)
{
    QString host = server;
    // The tool's path brings its own leading slash, so all trailing ones go: "host//" becomes
    // "host/download/ZODUZODO.EXE". An empty server ends the loop at once and leaves just the
    // path.
    while (host.endsWith(u'/'))
        host.chop(1);
    return host + QLatin1String(ToolPath);
}

QString updaterAddressFor(Server server)
{
    return updaterAddressOn(server == Server::Mirror ? BuildSettings::downloadMirror()
                                                     : BuildSettings::downloadServer());
}

QString serverCaption(Server server)
{
    return QString::fromUtf8(server == Server::Mirror ? AboutTexts::MirrorServer
                                                      : AboutTexts::DefaultServer);
}

void chooseServer(Program &program, Server server, QWidget *parent)
{
    program.update().setUpdaterDownloadUrl(updaterAddressFor(server));
    program.dialogs().message(parent, QString::fromUtf8(AboutTexts::ServerChosen) + serverCaption(server),
                              QString::fromUtf8(Identity::Title), Dialogs::Icon::None);
}

QString updaterToolFile(Program &program)
{
    return program.programFolder() + u'/' + QLatin1String(ToolName);
}

void deleteUpdaterTool(Program &program, QWidget *parent)
{
    const QString tool = updaterToolFile(program);
    // Checked before removing, so that a tool that was not there and one that could not be deleted
    // get different messages.
    if (!fileIsPresent(tool)) {
        say(program, parent, AboutTexts::UpdaterMissing, Dialogs::Icon::Critical);
        return;
    }
    // A tool that stays would be started by the next update command as if
    // it were fresh: never report it gone unless it is.
    if (!QFile::remove(tool)) {
        say(program, parent, AboutTexts::UpdaterNotDeleted, Dialogs::Icon::Critical);
        return;
    }
    say(program, parent, AboutTexts::UpdaterDeleted, Dialogs::Icon::Information);
}

} // namespace UpdaterChoice
