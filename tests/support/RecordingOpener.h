#pragma once

#include "platform/desktop/DesktopOpener.h"

#include <QList>
#include <QString>

// Records what would have been handed to the desktop; `handedOver` is what
// each call answers.
class RecordingOpener final : public DesktopOpener
{
public:
    enum class Kind { File, Folder, Address };
    struct Opened {
        Kind kind;
        QString target;
    };

    bool openFile(const QString &path) override { return record(Kind::File, path); }
    bool openFolder(const QString &path) override { return record(Kind::Folder, path); }
    bool openAddress(const QString &address) override { return record(Kind::Address, address); }

    QList<Opened> opened;
    bool handedOver = true;

private:
    bool record(Kind kind, const QString &target)
    {
        opened.append({kind, target});
        return handedOver;
    }
};
