/*
 * Saves a popup setting in a temporary program's registry, opens the popup dialog and compares the
 * caption found on its X window with the expected text. Each data row pairs one stored number with
 * one caption. The caption is read by a separate xprop process, so the test sees the property on
 * the native window and not Qt's own copy of the title.
 */
#include "browser/PopupDialog.h"
#include "store/RegistryAccess.h"
#include "support/TempProgram.h"

#include <QProcess>
#include <QtTest>

// Runs under a window manager (tests/wm/run-under-wm.sh): what the title bar
// shows is the window's name as the window manager reads it.

namespace {

QString wmName(QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished() || xprop.exitCode() != 0)
        return QStringLiteral("(xprop failed)");
    const QString line = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype open = line.indexOf(u'"');
    // Cuts from the first quote to the last, so quotes inside a caption stay: NAME = "a" gives a.
    // Without a quote the whole line is returned, which then shows in the failed comparison.
    return open < 0 ? line : line.mid(open + 1, line.lastIndexOf(u'"') - open - 1);
}

} // namespace

class TestEmptyCaptionWm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void popupSettingShowsItsCaption_data()
    {
        QTest::addColumn<int>("popup");
        QTest::addColumn<QString>("shown");
        QTest::newRow("allowed") << 0 << QStringLiteral("Brindlemar 8 - (Popup Allowed)");
        QTest::newRow("greyed: no caption") << 2 << QString();
    }

    void popupSettingShowsItsCaption()
    {
        QFETCH(int, popup);
        QFETCH(QString, shown);
        TempProgram temp;
        // The setting has to be stored before the dialog opens, so that it is there to be read.
        temp.program().registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE,
                                            QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR"),
                                            QStringLiteral("Popup"), popup);
        PopupDialog *dialog = PopupDialog::showDialog(temp.program());
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // Retried, because the property may reach the X server late. Trimming makes a caption of
        // blanks equal to the empty text expected.
        QTRY_COMPARE(wmName(dialog).trimmed(), shown);
        dialog->close();
    }
};

QTEST_MAIN(TestEmptyCaptionWm)
#include "tst_emptycaption_wm.moc"
