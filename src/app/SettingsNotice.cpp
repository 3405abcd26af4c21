/*
 * Picks at most one message about the settings store, from the first condition that holds, and
 * shows it without a parent window.
 */
#include "app/SettingsNotice.h"

#include "store/Identity.h"
#include "platform/desktop/Dialogs.h"
#include "core/RegistryStore.h"
#include "program/Program.h"
#include "store/RegistryAccess.h"
#include "store/StoreProblemText.h"

#include <QDir>


void tellAboutSettingsStore(Program &program)
{
    const RegistryStore &store = program.registry().store();
    const QString file = QDir::toNativeSeparators(store.file());
    QString text;
    // Damage is tested first: if a write also failed, the user still hears only where the damaged
    // file went.
    if (!store.damagedCopy().isEmpty()) {
        text = QString::fromUtf8(SettingsNoticeTexts::Damaged)
                   .arg(file, QDir::toNativeSeparators(store.damagedCopy()));
    } else if (store.access() == RegistryStore::Access::None) {
        text = QString::fromUtf8(SettingsNoticeTexts::CannotOpen).arg(file, storeProblemText(store.openProblem()));
    } else if (store.access() == RegistryStore::Access::ReadOnly) {
        text = QString::fromUtf8(SettingsNoticeTexts::CannotWrite).arg(file, storeProblemText(store.openProblem()));
    } else if (store.writeProblem() != RegistryStore::Problem::None) {
        // Reached only when the store is neither closed nor read-only, so the reason comes from
        // writeProblem instead of openProblem.
        text = QString::fromUtf8(SettingsNoticeTexts::WriteFailed).arg(file, storeProblemText(store.writeProblem()));
    }
    if (!text.isEmpty())
        program.dialogs().message(nullptr, text, QString::fromUtf8(Identity::Title), Dialogs::Icon::None);
}
