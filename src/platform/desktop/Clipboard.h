#pragma once

#include <QImage>
#include <QString>

// The system clipboard, behind a seam so tests can read what was copied.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    virtual void setText(const QString &text) = 0;
    virtual void setImage(const QImage &image) = 0;
};

class QtClipboard final : public Clipboard
{
public:
    void clear() override;
    void setText(const QString &text) override;
    void setImage(const QImage &image) override;
};
