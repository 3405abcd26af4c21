#pragma once

#include "program/Program.h"
#include "controls/CTLSTATUSBAR.h"
#include "browser/BrowserBody.h"
#include "mdi/ExplorerMDIForm.h"
#include "mdi/MainExplorer.h"
#include "support/ExplorerFixture.h"
#include "support/FakeWebView.h"
#include "support/ItemTexts.h"
#include "support/RecordingExit.h"

#include <QFile>
#include <QMdiArea>

// A program in the MDI mode over a temporary folder: fake views (each made
// at the address `startAddress`, which the fake also gives as its name), recorded
// message boxes, a counted "end at once", and an empty history file.
struct MdiFixture : ExplorerFixture {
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

    ExplorerMDIForm *primaryChild()
    {
        program().showPrimaryWindow(Program::StartMode::Mdi);
        return qobject_cast<ExplorerMDIForm *>(program().windows().window(WindowRegistry::Slot::PrimaryMdiChild));
    }
    MainExplorer *frame() { return qobject_cast<MainExplorer *>(program().windows().window(WindowRegistry::Slot::MdiFrame)); }

    static FakeWebView *fakeOf(ExplorerMDIForm *child)
    {
        return qobject_cast<FakeWebView *>(child->view());
    }
    static QString statusOf(ExplorerMDIForm *child)
    {
        return child->body()->statusBar()->SubCaption();
    }
};
