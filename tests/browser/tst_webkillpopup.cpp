/*
 * Tests the dialog that chooses what happens to popups: its three options, the Popup value they
 * store, and its layout. A test saves a starting value if it needs one, calls
 * PopupDialog::showDialog, and then checks the buttons, the title and the stored value. Opening
 * only reads the value and a click writes it at once, so the tests compare the value before and
 * after. The dialog is also expected in the program's Popup slot while it is open, and gone from
 * it after closing.
 */
#include "browser/PopupDialog.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "store/RegistryAccess.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

namespace {

const QString SettingsKey = QStringLiteral("SOFTWARE\\Quarrystone\\BRINDLEMAR");
const QString Popup = QStringLiteral("Popup");
// Listed by the value each option writes: CHK_POP1 stores 0, CHK_POP2 stores 1 and CHK_POP3 stores
// 2. The order on the panel is different, with CHK_POP2 at the top.
const QStringList OptionNames{"CHK_POP1", "CHK_POP2", "CHK_POP3"};

QString popupValue(Program &program)
{
    return program.registry().getValue(HKEY_LOCAL_MACHINE, SettingsKey, Popup);
}

QRadioButton *option(QWidget *dialog, const QString &name)
{
    return dialog->findChild<QRadioButton *>(name);
}

} // namespace

class TestWebKillPopup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void load_data();
    void load();
    void clicks_data();
    void clicks();
    void oneDialog();
    void design_data();
    void design();
    void closing();
};

void TestWebKillPopup::cleanup()
{
    // Removes the dialogs that tests leave open, so that the next row cannot find an old one.
    qDeleteAll(QApplication::topLevelWidgets());
}

void TestWebKillPopup::load_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("caption");

    QTest::newRow("0") << int(REG_DWORD) << QVariant(0) << "CHK_POP1"
                       << "Brindlemar 8 - (Popup Allowed)";
    QTest::newRow("1") << int(REG_DWORD) << QVariant(1) << "CHK_POP2"
                       << "Brindlemar 8 - (Popup Auto Close)";
    // Although a click on CHK_POP3 writes 2, opening with 2 stored selects no option and leaves
    // the title empty, just as an absent value or a text does.
    QTest::newRow("2") << int(REG_DWORD) << QVariant(2) << QString() << QString();
    QTest::newRow("absent") << int(REG_NONE) << QVariant() << QString() << QString();
    QTest::newRow("not a number") << int(REG_SZ) << QVariant("x") << QString() << QString();
}

void TestWebKillPopup::load()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QString, selected);
    QFETCH(QString, caption);

    TempProgram temp;
    Program &program = temp.program();
    if (type != REG_NONE)
        program.registry().saveValue(type, HKEY_LOCAL_MACHINE, SettingsKey, Popup, value);
    const QString before = popupValue(program);

    PopupDialog *dialog = PopupDialog::showDialog(program);

    // Checks all three buttons, not just the expected one. Where the row names no option, the
    // comparison is false for each name, so every button must be clear.
    for (const QString &name : OptionNames)
        QCOMPARE(option(dialog, name)->isChecked(), name == selected);
    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(popupValue(program), before);
}

void TestWebKillPopup::clicks_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("written");

    QTest::newRow("let popups continue") << "CHK_POP1" << "0";
    QTest::newRow("close popups") << "CHK_POP2" << "1";
    QTest::newRow("ignore them") << "CHK_POP3" << "2";
}

void TestWebKillPopup::clicks()
{
    QFETCH(QString, clicked);
    QFETCH(QString, written);

    TempProgram temp;
    Program &program = temp.program();
    // Start from a different choice for each row, so every click changes it.
    const int start = clicked == QLatin1String("CHK_POP1") ? 1 : 0;
    // For CHK_POP3, for example, the dialog opens on 0 with CHK_POP1 selected, and the click must
    // move the value from 0 to 2.
    program.registry().saveValue(REG_DWORD, HKEY_LOCAL_MACHINE, SettingsKey, Popup, start);
    PopupDialog *dialog = PopupDialog::showDialog(program);
    // The title describes the value found on opening. It is kept here because a click must not
    // change it, even though the stored value is then a different one.
    const QString caption = dialog->windowTitle();

    // On the round indicator: the button takes clicks only on it and its text.
    QRadioButton *button = option(dialog, clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));

    QCOMPARE(popupValue(program), written);
    // Also proves that the options exclude each other: the one selected on opening has to be clear
    // again.
    for (const QString &name : OptionNames)
        QCOMPARE(option(dialog, name)->isChecked(), name == clicked);
    QCOMPARE(dialog->windowTitle(), caption);
}

void TestWebKillPopup::oneDialog()
{
    TempProgram temp;
    Program &program = temp.program();
    PopupDialog *first = PopupDialog::showDialog(program);
    PopupDialog *second = PopupDialog::showDialog(program);

    // A second request must give back the dialog already open instead of building another.
    QCOMPARE(second, first);
    QCOMPARE(program.windows().window(WindowRegistry::Slot::Popup), first);
    QVERIFY(!first->isModal());
    QVERIFY(first->isVisible());
}

void TestWebKillPopup::design_data()
{
    // One table serves the options and the button. The options are 210 high and 240 apart, and the
    // button ends at 1080 + 495 = 1575, exactly the height of the panel.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("units"); // in the panel
    QTest::addColumn<QString>("text");

    QTest::newRow("CHK_POP2") << "CHK_POP2" << QRect(360, 240, 3015, 210)
                              << "&Turn off the popup automatic";
    QTest::newRow("CHK_POP1") << "CHK_POP1" << QRect(360, 480, 3015, 210)
                              << "&Let's the popup continue";
    QTest::newRow("CHK_POP3") << "CHK_POP3" << QRect(360, 720, 3015, 210) << "&Ignore it";
    QTest::newRow("CMD_CLOSE") << "CMD_CLOSE" << QRect(240, 1080, 4860, 495) << "Close";
}

void TestWebKillPopup::design()
{
    QFETCH(QString, name);
    QFETCH(QRect, units);
    QFETCH(QString, text);

    TempProgram temp;
    PopupDialog *dialog = PopupDialog::showDialog(temp.program());
    // Waits until the window is on screen, since the centring check below uses the frame geometry.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));

    QCOMPARE(dialog->size(), Twips::toPixels(dialog, QSize(5325, 2280)));
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QVERIFY(!(dialog->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    // The frame is only known once shown, so centring may be off by its margins.
    QVERIFY((dialog->frameGeometry().center() - dialog->screen()->availableGeometry().center())
                .manhattanLength()
            <= 4);
    auto *header = dialog->findChild<HeaderBand *>(QStringLiteral("HEADER1"));
    QCOMPARE(header->caption(), QStringLiteral("Web Popup"));
    QCOMPARE(header->geometry(), Twips::toPixels(dialog, QRect(0, 0, 5325, 555)));
    auto *panel = dialog->findChild<QWidget *>(QStringLiteral("PIC_ITEM"));
    QCOMPARE(panel->geometry(), Twips::toPixels(dialog, QRect(0, 555, 5325, 1575)));

    // Looked up as QAbstractButton, the common base of radio and push buttons, so one text check
    // fits every row.
    auto *control = panel->findChild<QAbstractButton *>(name);
    QVERIFY(control);
    // Child geometry is relative to the panel, not to the dialog, so the header's height of 555 is
    // not part of the row's numbers.
    QCOMPARE(control->geometry(), Twips::toPixels(panel, units));
    QCOMPARE(control->text(), text);
}

void TestWebKillPopup::closing()
{
    TempProgram temp;
    QPointer<PopupDialog> dialog = PopupDialog::showDialog(temp.program());
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("CMD_CLOSE"));
    QVERIFY(close->isDefault());

    // Enter on an option presses the default button.
    option(dialog, QStringLiteral("CHK_POP3"))->setFocus();
    QTest::keyClick(option(dialog, QStringLiteral("CHK_POP3")), Qt::Key_Return);
    // The pointer becomes null only when the event loop has deleted the dialog, so the check is
    // repeated until then.
    QTRY_VERIFY(!dialog);
    QVERIFY(!temp.program().windows().window(WindowRegistry::Slot::Popup));
}

QTEST_MAIN(TestWebKillPopup)
#include "tst_webkillpopup.moc"
