/*
 * Builds the dotted version text from the header's three numeric constants.
 */
#include "store/Identity.h"

namespace Identity {

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Revision);
}

} // namespace Identity
