/*
 * Gives each test its own program in a temporary folder and points that program's SystemRoot
 * setting there, so the hosts file, both backups and the window under test share one place. A test
 * calls prepare(), writes its starting files, calls open(), then drives the window by object name
 * and compares messages and file bytes. release() must follow before the next prepare().
 */
#pragma once

#include "hosts/HostsManagerWindow.h"
#include "hosts/HostsRoutines.h"
#include "store/HostsText.h"
#include "store/Settings.h"
#include "support/FakeClock.h"
#include "support/RecordingDialogs.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>

// The hosts manager over a program in a temporary folder, its hosts file in
// the folder's own "SystemRoot", message boxes recorded and a fixed clock.

inline const QString Saved = QStringLiteral("STATUS : Your configuration value had been saved");
inline const QString ResetDone =
    QStringLiteral("HOSTS file Successfully reset,The old HOSTS had backup as 'hosts.bak'");
inline const QString ResetQuestion =
    QStringLiteral("Are sure to reset HOSTS file ?,some blocked IP and domain might lost..");

inline const QByteArray Former = "# the system's own\n127.0.0.1 localhost\n\n 1.2.3.4 spaced.example\n"
                                 "0.0.0.0 ads.example # blocked\n";
// The leading space and the trailing comment stay in the entries; the whole-line comment and the
// blank line do not become entries.
inline const QStringList FormerEntries{"127.0.0.1 localhost", " 1.2.3.4 spaced.example",
                                       "0.0.0.0 ads.example # blocked"};

// Uses the program's own writer, so a comparison with it checks which lines were written, not how
// they are encoded.
inline QByteArray crlf(const QStringList &lines)
{
    return hostsFileBytes(lines);
}

// The suites' init() and cleanup() call prepare() and release().
class HostsManagerFixture
{
protected:
    void prepare()
    {
        m_temp = std::make_unique<TempProgram>();
        Program &program = m_temp->program();
        const QString systemRoot = m_temp->path(QStringLiteral("Windows"));
        Settings::write(program.registry(), Settings::SystemRoot, systemRoot);
        m_folder = hostsFolderFor(systemRoot);
        QVERIFY(QDir().mkpath(m_folder));
        m_paths = HostsPaths::in(m_folder);
        // The test object serves every row, so messages recorded by the row before are dropped
        // here.
        m_dialogs = RecordingDialogs();
        program.services().dialogs.replace(&m_dialogs);
        m_clock.current = QDateTime(QDate(2024, 1, 2), QTime(15, 4, 5));
        program.services().clock.replace(&m_clock);
    }

    // The window goes first because it was built on a reference to the program that m_temp owns.
    void release()
    {
        delete m_form;
        m_temp.reset();
    }

    HostsManagerWindow *open()
    {
        m_form = new HostsManagerWindow(m_temp->program(), nullptr);
        return m_form;
    }
    // Gives null when no child has both this name and this type; click() uses the result
    // unchecked.
    template<typename W>
    W *child(const char *name) const
    {
        return m_form->findChild<W *>(QString::fromLatin1(name));
    }
    void click(const char *name) { child<QPushButton>(name)->click(); }
    QListWidget *list() const { return child<QListWidget>("TXT_MASKLIST_LIST"); }
    QLineEdit *listEdit() const { return child<QLineEdit>("TXT_MASKLIST_EDIT"); }
    QStringList messages() const
    {
        QStringList texts;
        for (const RecordingDialogs::Shown &shown : m_dialogs.shown)
            texts << shown.text;
        return texts;
    }

    std::unique_ptr<TempProgram> m_temp;
    RecordingDialogs m_dialogs;
    FakeClock m_clock;
    HostsPaths m_paths;
    QString m_folder;
    QPointer<HostsManagerWindow> m_form;
};
