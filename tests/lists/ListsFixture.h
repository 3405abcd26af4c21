#pragma once

#include "browser/BrowserWindow.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "lists/ListDesign.h"
#include "lists/ListEntries.h"
#include "store/ListFile.h"
#include "lists/ListWindow.h"
#include "lists/ListWindows.h"
#include "lists/SimpleComboBox.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/RecordingExit.h"

#include <QAbstractItemView>
#include <QListView>
#include <QTest>

// A program over a temporary folder with both browser modes and the list
// windows registered: fake views, recorded message boxes, a counted "end at
// once", the home page "http://home.test/" and an empty history file.
struct ListsFixture : BrowserFixture {
    FakeWebViewFactory views;
    RecordingExit exit;

    ListsFixture()
    {
        program().services().webViewFactory = views.function();
        program().services().dialogs.replace(&dialogs);
        program().services().exit.replace(&exit);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerListWindows(program());
        setText(QStringLiteral("Homepage"), QStringLiteral("http://home.test/"));
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~ListsFixture() { deleteTopLevelWindows(); }

    MdiBrowserChild *primaryChild()
    {
        program().showPrimaryWindow(Program::StartMode::Mdi);
        return qobject_cast<MdiBrowserChild *>(program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    }
    MdiFrame *frame() { return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame)); }

    // The texts of the message boxes shown so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const RecordingDialogs::Shown &shown : dialogs.shown)
            texts.append(shown.text);
        return texts;
    }
};

// The entries a list window holds, as their texts.
inline QStringList entriesOf(const ListWindow *window)
{
    QStringList texts;
    for (int row = 0; row < window->entries()->count(); ++row)
        texts.append(window->entries()->text(row));
    return texts;
}

// A file's entries; none when there is no file.
inline QStringList fileEntries(const QString &path)
{
    return readListLines(path);
}

// Every control of the window's panel stands at its place: inside the
// panel, clear of the others, at the pixels its units give.
inline void verifyPlaces(const ListWindow *window, const QList<ListDesign::Place> &places, int count)
{
    QCOMPARE(places.size(), count);
    const QRect panelUnits(QPoint(0, 0), ListDesign::clientUnits() - QSize(0, HeaderBand::DesignHeight));
    auto *panel = window->findChild<QWidget *>(QStringLiteral("PIC_ITEM"));
    QVERIFY(panel);
    for (qsizetype i = 0; i < places.size(); ++i) {
        const ListDesign::Place &place = places[i];
        QVERIFY2(panelUnits.contains(place.units), place.name);
        for (qsizetype j = 0; j < i; ++j)
            QVERIFY2(!places[j].units.intersects(place.units), place.name);
        auto *control = panel->findChild<QWidget *>(QLatin1String(place.name));
        QVERIFY2(control, place.name);
        QCOMPARE(control->geometry(), Twips::toPixels(panel, place.units));
    }
}

// Clicks the entry in the window's list, as the user chooses it.
inline void clickEntry(ListWindow *window, int row)
{
    QListView *view = window->list()->list();
    const QRect place = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, place.center());
}
