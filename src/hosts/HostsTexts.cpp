/*
 * Turns the outcome of a hosts-file write into the phrase for the failure message, either a fixed
 * text or one built from the outcome's own detail.
 */
#include "hosts/HostsTexts.h"

#include "hosts/HostsWriter.h"

namespace HostsTexts {

QString reasonOf(const HostsWriteOutcome &outcome)
{
    using End = HostsWriteOutcome::End;
    switch (outcome.end) {
    // Success has no reason to give and ends in the empty string below.
    case End::Written:
        break;
    case End::NoRight:
        return QString::fromLatin1(NoRight);
    case End::RightCancelled:
        return QString::fromLatin1(RightCancelled);
    case End::RightRefused:
        return QString::fromLatin1(RightRefused);
    case End::NotAFile:
        return QString::fromLatin1(NotAFile).arg(outcome.detail);
    case End::HelperDidNotRun:
        return QString::fromLatin1(HelperDidNotRun);
    case End::Failed:
        return outcome.detail;
    }
    return {};
}

} // namespace HostsTexts
