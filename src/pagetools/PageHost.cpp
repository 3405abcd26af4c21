/*
 * Finds a command's page by asking its top-level window, or returns an empty page.
 */
#include "pagetools/PageHost.h"

#include <QWidget>

ActivePage activePageOf(const QWidget *commandWindow)
{
    if (!commandWindow)
        return {};
    const auto *host = dynamic_cast<const PageHost *>(commandWindow->window());
    return host ? host->activePage() : ActivePage();
}
