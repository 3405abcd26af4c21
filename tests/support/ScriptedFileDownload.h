#pragma once

#include "platform/net/FileDownloads.h"

// A page's file download that a test drives by hand, with the real one's
// rules: progress only while it runs, one ending.
class ScriptedFileDownload final : public FileDownload
{
public:
    using FileDownload::FileDownload;

    void cancel() override
    {
        ++cancels;
        endAs(State::Cancelled);
    }

    void progress(qint64 received, qint64 total) { setProgress(received, total); }
    void completeAt(const QString &path) { complete(path); }
    void fail(const QString &why) { endAs(State::Failed, why); }

    int cancels = 0;
};
