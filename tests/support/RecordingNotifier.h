#pragma once

#include "platform/desktop/DesktopNotifier.h"

#include <QList>

// Keeps every note shown and taken away; numbers them from 1, or shows
// nothing (0) while `refuse` is set, as a desktop without notifications.
class RecordingNotifier final : public DesktopNotifier
{
public:
    quint32 show(const Note &note) override
    {
        if (refuse)
            return 0;
        shown.append(note);
        return quint32(shown.size());
    }
    void close(quint32 id) override { closedIds.append(id); }

    // As the desktop does when the user clicks or dismisses a note.
    void click(quint32 id) { Q_EMIT clicked(id); }
    void dismiss(quint32 id) { Q_EMIT closed(id); }

    bool refuse = false;
    QList<Note> shown;
    QList<quint32> closedIds;
};
