/*
 * Takes only the first reply, and emits changed() after the new values are stored, so that a
 * connected slot can read them.
 */
#include "program/UpdateState.h"

bool UpdateState::takeReply(const QString &serverVersion, const QString &packageUrl)
{
    if (m_replyTaken)
        return false;
    m_replyTaken = true;
    m_serverVersion = serverVersion;
    m_packageUrl = packageUrl;
    Q_EMIT changed();
    return true;
}

void UpdateState::setUpdaterDownloadUrl(const QString &address)
{
    if (m_updaterDownloadUrl == address)
        return;
    m_updaterDownloadUrl = address;
    Q_EMIT changed();
}
