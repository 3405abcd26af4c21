#pragma once

#include "browser/BrowserWindow.h"
#include "mdi/MdiFrame.h"
#include "program/Program.h"
#include "review/ReviewWindow.h"
#include "support/BrowserFixture.h"

// What the window manager suites share: a program over a temporary folder
// with the real web engine and its message boxes recorded, the start after
// the first, on a blank home page; and how long a window manager may take
// to answer.

constexpr int WmTimeout = 10000;

struct WmFixture : BrowserFixture {
    WmFixture()
    {
        program().services().dialogs.replace(&dialogs);
        registerExplorerWindows(program());
        registerMdiWindows(program());
        registerReviewWindows(program());
        qputenv("BRINDLEMAR_REVIEW_START_PAGES", "about:blank;about:blank;about:blank;about:blank");
        setNumber(QStringLiteral("1stRun"), 1);
        setText(QStringLiteral("Homepage"), QStringLiteral("about:blank"));
    }
    ~WmFixture() { deleteTopLevelWindows(); }
};
