#pragma once

#include "browser/BrowserWindow.h"
#include "mdi/MdiFixture.h"
#include "pagetools/PageCommands.h"
#include "support/FakeClock.h"
#include "support/RecordingClipboard.h"
#include "support/RecordingOpener.h"

// A program with fake views in either window mode, its clipboard, desktop
// and clock recorded or set: the page tools' suites run their commands from
// the menus of the single window or of the MDI frame.
struct PageFixture : MdiFixture {
    RecordingOpener opener;
    RecordingClipboard clipboard;
    FakeClock clock;

    PageFixture()
    {
        program().services().opener.replace(&opener);
        program().services().clipboard.replace(&clipboard);
        program().services().clock.replace(&clock);
        registerExplorerWindows(program());
        clock.current = QDateTime(QDate(2024, 12, 25), QTime(14, 30, 5));
    }

    BrowserWindow *single()
    {
        program().showPrimaryWindow(Program::StartMode::SingleWindow);
        return qobject_cast<BrowserWindow *>(program().windows().window(WindowRegistry::Slot::PrimaryExplorer));
    }
    static FakeWebView *fakeOf(BrowserWindow *form)
    {
        return qobject_cast<FakeWebView *>(form->view());
    }
    using MdiFixture::fakeOf;

    // Two MDI children, the second active.
    std::pair<MdiBrowserChild *, MdiBrowserChild *> twoChildren()
    {
        MdiBrowserChild *first = primaryChild();
        frame()->menus().newBrowser->trigger();
        return {first, frame()->activeChild()};
    }
};
