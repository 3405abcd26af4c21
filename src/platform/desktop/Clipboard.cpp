/*
 * Passes each call to the application's clipboard, and does nothing when QGuiApplication has none
 * to give.
 */
#include "platform/desktop/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void QtClipboard::clear()
{
    if (auto *cb = QGuiApplication::clipboard())
        cb->clear();
}

void QtClipboard::setText(const QString &text)
{
    if (auto *cb = QGuiApplication::clipboard())
        cb->setText(text);
}

void QtClipboard::setImage(const QImage &image)
{
    if (auto *cb = QGuiApplication::clipboard())
        cb->setImage(image);
}
