/*
 * Asks the update server for its reply and turns that into one of three results: nothing, a
 * download window, or the end of the program. startUpdateCheck puts a control on the host and
 * queues its request; the control's signal leads to takeUpdateReply, which stores the version in
 * the program's update state before compareVersions reads it back from there and asks the user.
 */
#include "update/UpdateCheck.h"

#include "store/BuildSettings.h"
#include "store/Identity.h"
#include "controls/Twips.h"
#include "platform/desktop/Dialogs.h"
#include "program/Program.h"
#include "update/UpdateCheckControl.h"
#include "update/UpdateReply.h"
#include "update/UpdateTexts.h"
#include "update/UpdateWindows.h"

#include <QPointer>
#include <QTimer>

UpdateCheckControl *startUpdateCheck(Program &program, QWidget *host, QPoint place)
{
    if (!program.update().checkWanted())
        return nullptr;
    auto *control = new UpdateCheckControl(program, host);
    program.update().setCheck(control);
    control->move(Twips::toPixels(control, QRect(place, QSize())).topLeft());
    // Turns null when the host is destroyed, so the dialogs then get no parent instead of a
    // dangling one.
    const QPointer<QWidget> window = host;
    QObject::connect(control, &UpdateCheckControl::getSyncFromServer, control,
                     [&program, control, window](const QString &text) {
                         takeUpdateReply(program, *control, text, window ? window->window() : nullptr);
                     });
    // The downloads keep no cache, so there is no cached copy of the
    // address to remove first.
    QTimer::singleShot(0, control,
                       [control] { control->getSync(BuildSettings::updateCheckUrl()); });
    return control;
}

void takeUpdateReply(Program &program, const UpdateCheckControl &control, const QString &StatusStr,
                     QWidget *window)
{
    // Has to come before the comparison, which takes the server's version from the update state
    // and not from `control`.
    if (!program.update().takeReply(control.getVersionOnServer(), control.getUpdateOnServer()))
        return;
    compareVersions(program, StatusStr, window);
}

void compareVersions(Program &program, const QString &StatusStr, QWidget *window)
{
    const std::optional<QString> prompt =
        updatePromptText(StatusStr, program.update().serverVersion(), currentVersionText());
    if (!prompt)
        return;
    const QString title = QLatin1String(Identity::Title);
    if (program.dialogs().ask(window, *prompt, title, Dialogs::Icon::Information)
        == Dialogs::Answer::Yes) {
        showMainUpdater(program, window);
        return;
    }
    // Every answer other than Yes arrives here; the message comes first because endNow ends the
    // run.
    program.dialogs().message(window, QLatin1String(UpdateTexts::MustUpdate), title,
                              Dialogs::Icon::Information);
    program.endNow();
}
