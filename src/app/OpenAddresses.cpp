#include "app/OpenAddresses.h"

#include "program/Program.h"

#include <QWidget>

QWidget *openAddresses(Program &program, StartChoice mode, const QStringList &addresses, bool firstInPrimary)
{
    if (mode == StartChoice::NoWindow)
        return nullptr;
    const bool mdi = mode == StartChoice::Mdi;
    QWidget *last = nullptr;
    if (addresses.isEmpty() && !firstInPrimary) {
        // A later start without addresses: a further window on the home page.
        last = program.open(mdi ? Program::Window::NewMdiBrowser : Program::Window::NewSingleBrowser);
    }
    for (qsizetype i = 0; i < addresses.size(); ++i) {
        Program::OpenRequest request;
        request.address = addresses[i];
        const bool primary = firstInPrimary && i == 0;
        const Program::Window kind = primary
            ? (mdi ? Program::Window::PrimaryMdiBrowser : Program::Window::PrimarySingleBrowser)
            : (mdi ? Program::Window::NewMdiBrowser : Program::Window::NewSingleBrowser);
        if (QWidget *opened = program.open(kind, request))
            last = opened;
    }
    if (last) {
        // Brought forward from behind whatever window the user was in.
        QWidget *top = last->window();
        // A minimised frame or window comes back as it was before.
        if (top->isMinimized())
            top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        top->show();
        top->raise();
        top->activateWindow();
    }
    return last;
}
