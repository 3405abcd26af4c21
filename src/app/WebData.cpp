/*
 * Decides whether this run's pages may keep data on disk. The web service gets its folders only in
 * the last step, after the data folder has been prepared, so each early return leaves it without
 * them.
 */
#include "app/WebData.h"

#include "core/Paths.h"
#include "platform/desktop/Dialogs.h"
#include "platform/web/ProfileFolder.h"
#include "program/Program.h"
#include "store/Identity.h"

#include <QDir>

void prepareWebData(Program &program, bool privateRun)
{
    // Leaving before prepare means a private run neither checks nor moves the folders that
    // ordinary runs share.
    if (privateRun)
        return;
    const QString data = Paths::engineDataFolder();
    const QString cache = Paths::engineCacheFolder();
    const ProfileFolder::Prepared prepared = ProfileFolder::prepare(data);
    const QString caption = QLatin1String(Identity::Title);
    if (prepared.outcome == ProfileFolder::Outcome::Unusable) {
        program.dialogs().message(nullptr, QLatin1String(WebDataTexts::Unusable).arg(QDir::toNativeSeparators(data)),
                                  caption);
        return;
    }
    // A folder moved aside does not stop the run from keeping data: after the message it carries
    // on with the same path.
    if (prepared.outcome == ProfileFolder::Outcome::MovedAside) {
        program.dialogs().message(nullptr,
                                  QLatin1String(WebDataTexts::MovedAside)
                                      .arg(QDir::toNativeSeparators(data), prepared.damage,
                                           QDir::toNativeSeparators(prepared.movedTo)),
                                  caption);
    }
    // The cache can be had again from the network: a damaged one is only
    // moved out of the way.
    ProfileFolder::prepare(cache);
    program.services().web.keepOnDisk(data, cache);
}
