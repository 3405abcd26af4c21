#include "app/Startup.h"

#include "app/SettingsNotice.h"
#include "store/FileUtil.h"
#include "program/Program.h"
#include "store/RegistryAccess.h"
#include "store/Settings.h"
#include "settings/StoredNetwork.h"

namespace {

const QString LeftoverUpdate = QStringLiteral("Brindlemar.update.exe");

} // namespace

void removeLeftoverUpdate(Program &program, const QString &tempFolder)
{
    if (!tempFolder.isEmpty())
        deleteIfPresent(tempFolder + QLatin1Char('/') + LeftoverUpdate);
    deleteIfPresent(program.programFolder() + QLatin1Char('/') + LeftoverUpdate);
}

void writeStartSettings(Program &program)
{
    RegistryAccess &reg = program.registry();
    // "1stRun" stays unset until a browser window closes in the ordinary
    // way; until then every start writes the defaults again.
    if (Settings::readInt16(reg, Settings::FirstRun).value_or(0) == 0) {
        for (const Settings::Write &w : Settings::firstRunDefaults())
            Settings::write(reg, w.setting, w.data);
    }
    for (const Settings::Write &w : Settings::connectionLimits())
        Settings::write(reg, w.setting, w.data);
}

StartChoice startChoice(Program &program)
{
    switch (Settings::readInt16(program.registry(), Settings::ExplorerMDI).value_or(0)) {
    case 0: return StartChoice::SingleWindow;
    case 1: return StartChoice::Mdi;
    default: return StartChoice::NoWindow;
    }
}

bool normalStart(Program &program, const QString &tempFolder)
{
    removeLeftoverUpdate(program, tempFolder);
    // The widget toolkit needs no per-class registration here; QApplication
    // has set it up before this runs.
    writeStartSettings(program);
    // Before the first window: the engine takes its proxy when it starts.
    applyStoredNetworkSettings(program.registry());
    tellAboutSettingsStore(program);

    switch (startChoice(program)) {
    case StartChoice::SingleWindow:
        return program.showPrimaryWindow(Program::StartMode::SingleWindow);
    case StartChoice::Mdi:
        return program.showPrimaryWindow(Program::StartMode::Mdi);
    case StartChoice::NoWindow:
        break;
    }
    return false;
}
