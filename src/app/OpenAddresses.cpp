#include "app/OpenAddresses.h"

#include "program/Program.h"

#include <QWidget>

QWidget *openAddresses(Program &program, StartChoice mode, const QStringList &addresses, bool firstInPrimary)
{
    if (mode == StartChoice::NoWindow)
        return nullptr;
    const bool mdi = mode == StartChoice::Mdi;
    QWidget *last = nullptr;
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
        top->show();
        top->raise();
        top->activateWindow();
    }
    return last;
}
