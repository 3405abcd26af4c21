// The update reply's fields and the version comparison over any reply body.

#include "FuzzTarget.h"

#include "update/UpdateReply.h"

#include <QByteArray>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString reply = replyText(body);
    for (const char *key : {"version=", "patch=", "download="}) {
        const QString field = splitDataUpdater(reply, QLatin1String(key));
        // A field never runs past its "&" and is part of the reply.
        fuzzCheck(!field.contains(QLatin1Char('&')));
        fuzzCheck(field.isEmpty() || reply.contains(field));
    }
    const QString version = splitDataUpdater(reply, QStringLiteral("version="));
    const auto prompt = updatePromptText(reply, version, currentVersionText());
    // A prompt only for a version that reads as a number.
    fuzzCheck(!prompt || versionNumber(version).has_value());
    return 0;
}
