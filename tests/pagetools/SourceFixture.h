#pragma once

// The page source window as its suites open it, over the page fixture.

#include "browser/BrowserRoutines.h"
#include "controls/HeaderBand.h"
#include "controls/Twips.h"
#include "store/BidiText.h"
#include "pagetools/PageFixture.h"
#include "pagetools/SourceCodeLayout.h"
#include "pagetools/SourceCodeTexts.h"
#include "pagetools/SourceFileName.h"
#include "pagetools/SourcePieces.h"
#include "pagetools/SourceTextBox.h"
#include "pagetools/SourceWindow.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QComboBox>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>
#include <optional>

inline const QString FirstPage = QStringLiteral("<head><title>First</title></head><body><p>one</p></body>");
inline const QString SecondPage = QStringLiteral("<head><title>Second</title></head><body><p>two</p></body>");

inline SourceWindow *sourceWindow(PageFixture &f)
{
    return qobject_cast<SourceWindow *>(f.program().windows().window(WindowRegistry::Slot::Source));
}

// Opens the source from the window's menu and lets the page answer.
inline SourceWindow *openSource(PageFixture &f, QAction *item)
{
    item->trigger();
    QCoreApplication::processEvents();
    return sourceWindow(f);
}

// The single window showing a loaded page named `title`.
inline BrowserWindow *singleWithPage(PageFixture &f, const QString &title, const QString &markup)
{
    BrowserWindow *form = f.single();
    FakeWebView *view = PageFixture::fakeOf(form);
    view->document = markup;
    view->loadPage(QStringLiteral("http://page.test/"), title);
    return form;
}

// A line of `count` copies of `unit`.
inline QString line(const QString &unit, int count)
{
    return unit.repeated(count);
}

inline bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError() && text.toUtf8() == bytes;
}
