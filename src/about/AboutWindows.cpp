/*
 * Connects three window kinds of the program with the code that opens them. The about and old
 * credit openers pass the request's `from` to their class's showWindow(), while the credit opener
 * keeps track of its single window itself. The old credit opener also serves the about window,
 * which asks the program for that window.
 */
#include "about/AboutWindows.h"

#include "about/CreditWindow.h"
#include "about/OldCreditWindow.h"
#include "about/AboutWindow.h"
#include "program/Program.h"

#include <QPointer>

#include <memory>

void registerAboutWindows(Program &program)
{
    program.setWindowOpener(Program::Window::About,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return AboutWindow::showWindow(p, request.from);
                            });
    program.setWindowOpener(Program::Window::OldCredit,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                return OldCreditWindow::showWindow(p, request.from);
                            });
    // The credit window takes the whole program's input while it is open,
    // so only one can be: a second request brings that one forward.
    auto credit = std::make_shared<QPointer<CreditWindow>>();
    program.setWindowOpener(Program::Window::Credit,
                            [credit](Program &, const Program::OpenRequest &request) -> QWidget * {
                                // The QPointer turns null when the closed dialog deletes itself,
                                // so the next request creates a new one. An open dialog keeps its
                                // first owner. Modality is set before show(), as it has no effect
                                // on a visible window.
                                if (!*credit) {
                                    *credit = new CreditWindow(request.from);
                                    (*credit)->setWindowModality(Qt::ApplicationModal);
                                }
                                (*credit)->show();
                                (*credit)->raise();
                                (*credit)->activateWindow();
                                return credit->data();
                            });
}
