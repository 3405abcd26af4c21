#pragma once

#include "program/Program.h"
#include "controls/StatusBar.h"
#include "browser/BrowserBody.h"
#include "mdi/MdiBrowserChild.h"
#include "mdi/MdiFrame.h"
#include "support/BrowserFixture.h"
#include "support/FakeWebView.h"
#include "support/ItemTexts.h"
#include "support/RecordingExit.h"

#include <QFile>
#include <QMdiArea>

// A program in the MDI mode over a temporary folder: fake views (each made
// at the address `startAddress`, which the fake also gives as its name), recorded
// message boxes, a counted "end at once", and an empty history file.
struct MdiFixture : BrowserFixture {
    FakeWebViewFactory views;
    RecordingExit exit;
    QString startAddress;

    MdiFixture()
    {
        program().services().webViewFactory = [this](QObject *owner) {
            auto *view = static_cast<FakeWebView *>(views.function()(owner));
            view->locationUrl = startAddress;
            return view;
        };
        program().services().dialogs.replace(&dialogs);
        program().services().exit.replace(&exit);
        registerMdiWindows(program());
        setText(QStringLiteral("Homepage"), home());
        QFile history(program().historyFile());
        history.open(QIODevice::WriteOnly);
    }
    ~MdiFixture() { deleteTopLevelWindows(); }

    static QString home() { return QStringLiteral("http://home.test/"); }

    MdiBrowserChild *primaryChild()
    {
        program().showPrimaryWindow(Program::StartMode::Mdi);
        return qobject_cast<MdiBrowserChild *>(program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    }
    MdiFrame *frame() { return qobject_cast<MdiFrame *>(program().windows().window(WindowRegistry::Slot::MdiFrame)); }

    static FakeWebView *fakeOf(MdiBrowserChild *child)
    {
        return qobject_cast<FakeWebView *>(child->view());
    }
    static QString statusOf(MdiBrowserChild *child)
    {
        return child->body()->statusBar()->subCaption();
    }
};
