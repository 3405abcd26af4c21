#pragma once

#include "platform/desktop/Clipboard.h"

class RecordingClipboard final : public Clipboard
{
public:
    void clear() override { ++clears; text.clear(); image = QImage(); }
    void setText(const QString &t) override { text = t; }
    void setImage(const QImage &i) override { image = i; }

    int clears = 0;
    QString text;
    QImage image;
};
