/*
 * Lets a suite put values in the registry, open the configuration window, work its controls by
 * object name and read back what was written. Values go in before open, because the window reads
 * them as it opens. Controls and the save button are reached through the form pointer, so open
 * must come before them. Message boxes and program starts are recorded for the test to look at.
 */
#pragma once

// The configuration window as its suites open it, over a program in a
// temporary folder.

#include "browser/BrowserWindow.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "settings/ConfigPanel.h"
#include "settings/ConfigForm.h"
#include "store/Settings.h"
#include "settings/TweakRules.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/RecordingLauncher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

inline const QString Home = QStringLiteral("http://home.test/start");

// A program over a temporary folder with its message boxes and program
// starts recorded, and the configuration window's opener.
struct Fixture : BrowserFixture {
    RecordingLauncher launcher;

    Fixture()
    {
        program().services().dialogs.replace(&dialogs);
        program().services().launcher.replace(&launcher);
        registerSettingsWindows(program());
    }
    // The windows go first, while the launcher and the dialogs they were given still exist.
    ~Fixture() { deleteTopLevelWindows(); }

    RegistryAccess &registry() { return program().registry(); }
    void store(const Settings::Setting &s, int type, const QVariant &data)
    {
        registry().saveValue(type, s.hive, s.key, s.name, data);
    }
    // An absent value reads as empty text, which is how the suites check that nothing was written.
    QString stored(const Settings::Setting &s) { return registry().getValue(s.hive, s.key, s.name); }

    ConfigForm *open()
    {
        form = qobject_cast<ConfigForm *>(program().open(Program::Window::Configuration));
        return form;
    }
    template<typename W = QCheckBox>
    W *control(const QString &name) const
    {
        // Gives null if the name or the widget class does not match; without a class it looks for
        // a check box.
        return form->findChild<W *>(name);
    }
    void save() { control<QPushButton>(QStringLiteral("CMD_SAVE"))->click(); }
    QStringList messages() const
    {
        QStringList texts;
        for (const RecordingDialogs::Shown &shown : dialogs.shown)
            texts << shown.text;
        return texts;
    }
    // Every catalogued value as type and text, to see that nothing changed.
    QStringList everything()
    {
        QStringList values;
        // The type is included so that a rewrite shows: text "1" gives "Online=1:1", the number 1
        // gives "Online=4:1".
        for (const Settings::Setting &s : Settings::allSettings())
            values << QStringLiteral("%1=%2:%3").arg(s.name).arg(registry().valueType(s.hive, s.key, s.name)).arg(stored(s));
        return values;
    }

    // Set by open alone and not cleared when the window closes and deletes itself, so open again
    // before using it.
    ConfigForm *form = nullptr;
};

inline const QString Saved = QStringLiteral("STATUS : Your configuration value had been saved,it's better to restart Brindlemar");

inline QList<Settings::Setting> protocolPlaces()
{
    return {Settings::UserNtSecureProtocols, Settings::UserSecureProtocols, Settings::MachineNtSecureProtocols,
            Settings::MachineSecureProtocols, Settings::Wow64SecureProtocols};
}

inline QList<Settings::Setting> warningPlaces()
{
    return {Settings::UserNtWarnOnPostRedirect, Settings::UserWarnonZoneCrossing, Settings::MachineNtWarnOnPostRedirect,
            Settings::MachineWarnonZoneCrossing, Settings::Wow64WarnonZoneCrossing};
}
