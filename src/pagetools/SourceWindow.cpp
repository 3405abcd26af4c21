/*
 * Shows a page's markup in a window of its own, where it can be edited, copied to the clipboard or
 * saved in the program's folder. The opener registered at the end leads to showSource, which gets
 * the window and asks the page's view for its markup; a callback later fills in text and title
 * together. Copying and saving both read the text back from the box, so they include the user's
 * edits, and saving builds the file name from the stored title. Positions are kept in m_geometry
 * in 1/1440 inch; a resize updates that record and then places the children from it in pixels.
 */
#include "pagetools/SourceWindow.h"

#include "store/FileUtil.h"
#include "store/Identity.h"
#include "controls/Accessibility.h"
#include "controls/HeaderBand.h"
#include "controls/ScreenFit.h"
#include "controls/Twips.h"
#include "controls/WindowIcon.h"
#include "controls/WindowKeys.h"
#include "controls/WindowLook.h"
#include "pagetools/PageHost.h"
#include "pagetools/SourceCodeTexts.h"
#include "pagetools/SourceFileName.h"
#include "pagetools/SourceTextBox.h"
#include "platform/desktop/Clipboard.h"
#include "platform/desktop/Dialogs.h"
#include "platform/web/WebView.h"
#include "program/Program.h"

#include <QFileInfo>
#include <QPointer>
#include <QPushButton>

namespace {

// The caption of the window that shows the page; a page without one is
// named by its view.
QString titleOf(const ActivePage &page)
{
    if (page.window && !page.window->windowTitle().isEmpty())
        return page.window->windowTitle();
    // With neither a caption nor a view the title is empty, and the file name becomes
    // "(page).html".
    return page.view ? page.view->LocationName() : QString();
}

} // namespace

SourceWindow *SourceWindow::showSource(Program &program, const ActivePage &page)
{
    auto *form = program.windows().showOrCreate<SourceWindow>(WindowRegistry::Slot::Source, [&program] { return new SourceWindow(program); });
    // Without a view nothing is fetched, and the window keeps whatever text it holds.
    if (page.view) {
        // The title is taken now, with the page it names; it arrives with
        // the markup, so text and name always belong together.
        const QString title = titleOf(page);
        // The window deletes itself on close, which may happen before the markup arrives; the
        // guarded pointer is null by then and the markup is dropped.
        QPointer<SourceWindow> target(form);
        page.view->fetchDocument(form, [target, title](const QString &markup) {
            if (target)
                target->setSource(markup, title);
        });
    }
    return form;
}

SourceWindow::SourceWindow(Program &program)
    : QWidget(nullptr)
    , m_program(program)
    , m_geometry(sourceCodeDesign())
{
    setObjectName(QStringLiteral("WebSourceCodeForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    Accessibility::exposeAs(this, QAccessible::Window);
    WindowLook::apply(this);
    WindowLook::paintWhite(this);
    // The children must exist before the window gets its size, because resizeEvent uses their
    // pointers directly.
    build();
    WindowKeys::closeOnEscape(this);

    applyWindowIcon(this, QStringLiteral("SETICO"), true);
    setWindowTitle(QLatin1String(Identity::ProductName) + QLatin1String(SourceCodeTexts::CaptionSuffix));

    // At 96 pixels per inch a pixel is 15 units, so 8955 by 7665 comes to 597 by 511 pixels.
    resize(Twips::toPixels(this, SourceCodeDesignSize));
    // Centred on the screen, and no larger than its free area.
    ScreenFit::resizableWindow(this);
}

void SourceWindow::build()
{
    m_header = new HeaderBand(this);
    m_header->setObjectName(QStringLiteral("HEADER1"));
    m_header->setCaption(QLatin1String(SourceCodeTexts::HeaderCaption));

    m_strip = new QWidget(this);
    m_strip->setObjectName(QStringLiteral("PIC_BUTTON"));
    WindowLook::paintWhite(m_strip);

    m_copyButton = new QPushButton(QLatin1String(SourceCodeTexts::CopyButton), m_strip);
    m_copyButton->setObjectName(QStringLiteral("CMD_CPYMEMORY"));
    connect(m_copyButton, &QPushButton::clicked, this, &SourceWindow::copyIntoMemory);

    m_saveButton = new QPushButton(QLatin1String(SourceCodeTexts::SaveButton), m_strip);
    m_saveButton->setObjectName(QStringLiteral("CMD_SAVECODE"));
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveTheCode(); });

    m_text = new SourceTextBox(this);
    m_text->setObjectName(QStringLiteral("SourceHTMLCode"));
    m_text->setAccessibleName(QLatin1String(SourceCodeTexts::TextName));
    // Always shown, so the wrapping width stays the same when the text outgrows the box.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Markup has long words; they wrap anywhere rather than run out of sight.
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Places the children as designed; later layouts change only widths and heights, starting from
    // this record.
    applyGeometry();
}

void SourceWindow::applyGeometry()
{
    m_header->setGeometry(Twips::toPixels(this, m_geometry.header));
    m_strip->setGeometry(Twips::toPixels(this, m_geometry.strip));
    // The buttons are children of the strip, so their positions count from its corner, not the
    // window's.
    m_copyButton->setGeometry(Twips::toPixels(m_strip, m_geometry.copyButton));
    m_saveButton->setGeometry(Twips::toPixels(m_strip, m_geometry.saveButton));
    m_text->setGeometry(Twips::toPixels(this, m_geometry.text));
}

void SourceWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize inner = Twips::fromPixels(this, size());
    // The previous record goes in because a size that would turn negative keeps its old value: at
    // an inner width of 100 the bands shrink to 100, but the text box, at 100 - 150, keeps its
    // width.
    m_geometry = layoutSourceCode(m_geometry, inner.width(), inner.height());
    applyGeometry();
}

QString SourceWindow::sourceText() const
{
    return m_text->sourceText();
}

// Replaces the whole text, the user's edits included.
void SourceWindow::setSource(const QString &markup, const QString &pageTitle)
{
    m_text->setSource(markup);
    m_pageTitle = pageTitle;
}

void SourceWindow::copyIntoMemory()
{
    // The line ends stay single line feeds here; only saving turns them into CR LF.
    m_program.services().clipboard->setText(sourceText());
    m_program.dialogs().message(this, QLatin1String(SourceCodeTexts::Copied),
                                QLatin1String(Identity::Title), Dialogs::Icon::None);
}

QString SourceWindow::saveTheCode()
{
    // A title "A/B: News" gives "(A_B_ News).html". Pages with the same title share one path, so a
    // later save replaces the earlier file.
    const QString name = SourceFileName::forTitle(m_pageTitle);
    const QString path = m_program.programFolder() + QLatin1Char('/') + name;
    // Saved with CR LF line ends throughout, as the program's other text
    // files, and one more after the text.
    QString lines = sourceText();
    // "a\nb" is written as "a\r\nb\r\n", and an empty text as a single CR LF.
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    const QByteArray bytes = (lines + QStringLiteral("\r\n")).toUtf8();
    QString why;
    bool saved = false;
    // A link there may lead to any file the user may write: it is refused
    // with a word, and one planted after this look is replaced, not followed.
    if (QFileInfo(path).isSymLink())
        why = QStringLiteral("\"%1\" in the program's folder is a link, and nothing is written "
                             "through a link")
                  .arg(name);
    else
        saved = replaceFileWholeNotLinked(path, bytes, &why);
    const QString text = saved
        ? QLatin1String(SourceCodeTexts::Saved) + path
        : QLatin1String(SourceCodeTexts::NotSaved) + path + QStringLiteral(" (") + why
            + QLatin1Char(')');
    m_program.dialogs().message(this, text, QLatin1String(Identity::Title), Dialogs::Icon::None);
    // An empty result means nothing was saved; the message has already given the reason.
    return saved ? path : QString();
}

void registerPageToolWindows(Program &program)
{
    program.setWindowOpener(Program::Window::SourceViewer,
                            [](Program &p, const Program::OpenRequest &request) -> QWidget * {
                                // The page is looked up at each opening, from where the request
                                // came, not at registration.
                                return SourceWindow::showSource(p, activePageOf(request.from));
                            });
}
