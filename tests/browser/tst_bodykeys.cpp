// The keyboard and screen-reader side of the browser body, in each of the
// three twins: the usual keys, the controls' names and keys as assistive
// technology reads them, and Alt letters that type nothing. The find bar and
// the full screen a page asks for are in tst_findandfullscreen.

#include "browser/BodyKeysFixture.h"

class TestBodyKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void zoomKeysGoOnFromTheZoomMenu();
    void escClosesTheAddressListFirst_data() { twinRows(); }
    void escClosesTheAddressListFirst();

    void namesAndKeysForAssistiveTechnology_data() { twinRows(); }
    void namesAndKeysForAssistiveTechnology();
    void tabGoesAlongTheToolbar_data() { twinRows(); }
    void tabGoesAlongTheToolbar();

    void altLettersDoNotType_data();
    void altLettersDoNotType();
};

void TestBodyKeys::keys_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("zoomBefore");
    QTest::addColumn<QStringList>("seen");

    const auto row = [](const char *name, QKeyCombination key, int zoomBefore, const QStringList &seen) {
        addForEachTwin(name, [&](QTestData &data) { data << key << zoomBefore << seen; });
    };
    const QStringList addressBox {QStringLiteral("address box, all selected")};
    row("Alt+Left", Qt::ALT | Qt::Key_Left, 2, {QStringLiteral("back")});
    row("Alt+Right", Qt::ALT | Qt::Key_Right, 2, {QStringLiteral("forward")});
    row("F5", QKeyCombination(Qt::Key_F5), 2, {QStringLiteral("refresh")});
    row("Ctrl+R", Qt::CTRL | Qt::Key_R, 2, {QStringLiteral("refresh")});
    row("Esc", QKeyCombination(Qt::Key_Escape), 2, {QStringLiteral("stop")});
    row("Ctrl+L", Qt::CTRL | Qt::Key_L, 2, addressBox);
    row("Alt+D", Qt::ALT | Qt::Key_D, 2, addressBox);
    row("F6", QKeyCombination(Qt::Key_F6), 2, addressBox);
    row("Ctrl+plus", Qt::CTRL | Qt::Key_Plus, 2, {QStringLiteral("zoom 3")});
    row("Ctrl+equal", Qt::CTRL | Qt::Key_Equal, 2, {QStringLiteral("zoom 3")});
    row("Ctrl+minus", Qt::CTRL | Qt::Key_Minus, 2, {QStringLiteral("zoom 1")});
    row("Ctrl+0", Qt::CTRL | Qt::Key_0, 4, {QStringLiteral("zoom 2")});
    // The five steps end where the zoom menu's do.
    row("Ctrl+plus at the largest", Qt::CTRL | Qt::Key_Plus, 4, {});
    row("Ctrl+minus at the smallest", Qt::CTRL | Qt::Key_Minus, 0, {});
    row("Ctrl+D", Qt::CTRL | Qt::Key_D, 2, {QStringLiteral("favourites")});
    row("Ctrl+F", Qt::CTRL | Qt::Key_F, 2, {QStringLiteral("find bar")});
    row("F3 with the find bar closed", QKeyCombination(Qt::Key_F3), 2, {QStringLiteral("find bar")});
}

void TestBodyKeys::keys()
{
    QFETCH(Twin, twin);
    QFETCH(QKeyCombination, key);
    QFETCH(int, zoomBefore);
    QFETCH(QStringList, seen);

    Fixture f(twin);
    QVERIFY(f.open());
    f.view()->zoom = zoomBefore;
    f.view()->locationUrl = QStringLiteral("http://site.test/a");
    f.body->addressBox()->setEditText(QStringLiteral("http://site.test/a"));

    press(QApplication::focusWidget(), key);
    QCOMPARE(f.seen(f.view()), seen);
    // The body with the focus alone takes the key.
    for (const QPointer<FakeWebView> &other : f.views.views()) {
        if (other && other != f.view())
            QCOMPARE(f.seen(other), QStringList());
    }
}

void TestBodyKeys::zoomKeysGoOnFromTheZoomMenu()
{
    Fixture f(Twin::Mdi);
    QVERIFY(f.open());
    f.frameOf()->menus().page.zoomLevels[4]->trigger();
    press(f.page(), Qt::CTRL | Qt::Key_Minus);
    press(f.page(), Qt::CTRL | Qt::Key_Minus);
    f.frameOf()->menus().page.zoomLevels[2]->trigger();
    press(f.page(), Qt::CTRL | Qt::Key_Plus);
    QCOMPARE(f.seen(f.view()), (QStringList {"zoom 4", "zoom 3", "zoom 2", "zoom 2", "zoom 3"}));
}

void TestBodyKeys::escClosesTheAddressListFirst()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    QComboBox *box = f.body->addressBox();
    box->addItems({QStringLiteral("http://a.test/"), QStringLiteral("http://b.test/")});
    box->setFocus();
    box->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(QApplication::focusWidget(), QKeyCombination(Qt::Key_Escape));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(f.view()->stopCount, 0);
}

void TestBodyKeys::namesAndKeysForAssistiveTechnology()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());

    const struct {
        QToolButton *button;
        const char *name;
        const char *key;
    } buttons[] = {
        {f.body->backButton(), "Back", "Alt+Left"},
        {f.body->forwardButton(), "Forward", "Alt+Right"},
        {f.body->stopButton(), "Stop", "Esc"},
        {f.body->refreshButton(), "Refresh", "F5"},
        {f.body->bookmarkButton(), "Add to favorites", "Ctrl+D"},
    };
    for (const auto &b : buttons) {
        QAccessibleInterface *told = QAccessible::queryAccessibleInterface(b.button);
        QVERIFY(told);
        QCOMPARE(told->role(), QAccessible::Button);
        QCOMPARE(told->text(QAccessible::Name), QString::fromLatin1(b.name));
        QCOMPARE(told->text(QAccessible::Name), b.button->toolTip());
        QCOMPARE(told->text(QAccessible::Accelerator),
                 QKeySequence(QString::fromLatin1(b.key)).toString(QKeySequence::NativeText));
        QVERIFY(told->actionInterface());
        QCOMPARE(told->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList {told->text(QAccessible::Accelerator)});
        QVERIFY(b.button->focusPolicy() & Qt::TabFocus);
    }

    // The address box by what it is, never by the address it holds.
    f.body->addressBox()->setEditText(QStringLiteral("http://site.test/a"));
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(f.body->addressBox());
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("Address"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("http://site.test/a"));
    QCOMPARE(box->childCount(), 2);

    QAccessibleInterface *edit = QAccessible::queryAccessibleInterface(f.addressEdit());
    QCOMPARE(edit->role(), QAccessible::EditableText);
    QCOMPARE(edit->text(QAccessible::Name), QStringLiteral("Address"));

    // Where the focus lands, Ctrl+L, is told as the address, not as the
    // window around it; an MDI child keeps its caption as its name.
    press(f.page(), Qt::CTRL | Qt::Key_L);
    QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget()), box);
    if (twin == Twin::Mdi) {
        QWidget *child = f.body->parentWidget();
        child->setWindowTitle(QStringLiteral("Site A"));
        QCOMPARE(QAccessible::queryAccessibleInterface(child)->text(QAccessible::Name),
                 QStringLiteral("Site A"));
    }

    f.body->openFind();
    QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name),
             QStringLiteral("Find in page"));
}

void TestBodyKeys::tabGoesAlongTheToolbar()
{
    QFETCH(Twin, twin);
    Fixture f(twin);
    QVERIFY(f.open());
    f.body->backButton()->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        press(QApplication::focusWidget(), QKeyCombination(Qt::Key_Tab));
        QWidget *focus = QApplication::focusWidget();
        order << focus->objectName();
        // The flat button with the focus stands raised, to be seen.
        for (QToolButton *button : f.body->findChildren<QToolButton *>(QRegularExpression(QStringLiteral("^MNU_"))))
            QCOMPARE(button->autoRaise(), button != focus);
    }
    QCOMPARE(order, (QStringList {"MNU_FOWARD", "MNU_STOP", "MNU_REFRESH", "MNU_BOOKMARK",
                                  "TXT_NAVIGATEURL", "WEBGUI"}));
    // Space presses the button that has the focus.
    f.body->refreshButton()->setFocus(Qt::TabFocusReason);
    press(f.body->refreshButton(), QKeyCombination(Qt::Key_Space));
    QCOMPARE(f.view()->refreshCount, 1);
}

void TestBodyKeys::altLettersDoNotType_data()
{
    QTest::addColumn<Twin>("twin");
    QTest::addColumn<bool>("findField");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("after");

    const auto row = [](const char *name, bool findField, QKeyCombination key, const char *after) {
        addForEachTwin(name, [&](QTestData &data) {
            data << findField << key << QString::fromLatin1(after);
        });
    };
    row("address box, Alt+X", false, Qt::ALT | Qt::Key_X, "http://site.test/a");
    row("address box, Alt+Shift+X", false, Qt::ALT | Qt::SHIFT | Qt::Key_X, "http://site.test/a");
    row("address box, X types", false, QKeyCombination(Qt::Key_X), "x");
    row("find field, Alt+X", true, Qt::ALT | Qt::Key_X, "http://site.test/a");
    row("find field, X types", true, QKeyCombination(Qt::Key_X), "x");
}

void TestBodyKeys::altLettersDoNotType()
{
    QFETCH(Twin, twin);
    QFETCH(bool, findField);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, after);

    Fixture f(twin);
    QVERIFY(f.open());
    QLineEdit *field = findField ? f.body->findBar()->field() : f.addressEdit();
    if (findField)
        f.body->openFind();
    field->setText(QStringLiteral("http://site.test/a"));
    field->setFocus();
    field->selectAll();

    QTest::keyClick(field, key.key(), key.keyboardModifiers());
    QCOMPARE(field->text(), after);
}

QTEST_MAIN(TestBodyKeys)
#include "tst_bodykeys.moc"
