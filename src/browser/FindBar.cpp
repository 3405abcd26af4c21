#include "browser/FindBar.h"

#include "browser/AddressBox.h"
#include "browser/BrowserTexts.h"
#include "controls/WindowLook.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace {

QToolButton *textButton(QWidget *parent, const char *name, const char *text)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoRaise(true);
    button->setText(QString::fromUtf8(text));
    return button;
}

} // namespace

FindBar::FindBar(WebView *view, QWidget *parent)
    : QWidget(parent)
    , m_view(view)
{
    setObjectName(QStringLiteral("TLB_FIND"));
    WindowLook::paintWhite(this);
    build();
    hide();
}

void FindBar::build()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);

    auto *label = new QLabel(QString::fromUtf8(BrowserTexts::FindLabel), this);
    label->setObjectName(QStringLiteral("LBL_FIND"));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("TXT_FIND"));
    m_field->setAccessibleName(QString::fromUtf8(BrowserTexts::FindFieldName));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(m_field->fontMetrics().averageCharWidth() * 32);
    label->setBuddy(m_field);
    m_field->installEventFilter(this);

    m_previous = textButton(this, "CMD_FINDPREVIOUS", BrowserTexts::FindPrevious);
    m_next = textButton(this, "CMD_FINDNEXT", BrowserTexts::FindNext);
    m_matchCase = new QCheckBox(QString::fromUtf8(BrowserTexts::FindMatchCase), this);
    m_matchCase->setObjectName(QStringLiteral("CHK_MATCHCASE"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("LBL_FINDCOUNT"));
    m_count->setTextFormat(Qt::PlainText);
    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("CMD_FINDCLOSE"));
    m_close->setAutoRaise(true);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, m_close));
    m_close->setToolTip(QString::fromUtf8(BrowserTexts::FindClose));
    m_close->setAccessibleName(QString::fromUtf8(BrowserTexts::FindClose));

    row->addWidget(label);
    row->addWidget(m_field);
    row->addWidget(m_previous);
    row->addWidget(m_next);
    row->addWidget(m_matchCase);
    row->addWidget(m_count, 1);
    row->addWidget(m_close);

    // Every change of the text or of the case is a new search from the top.
    connect(m_field, &QLineEdit::textChanged, this, [this] { search(false); });
    // The engine takes the same text again as "next", whatever the case:
    // the last search is ended first, so the count is the new case's.
    connect(m_matchCase, &QCheckBox::toggled, this, [this] {
        if (m_view && m_open)
            m_view->find({}, nullptr, {});
        search(false);
    });
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_close, &QToolButton::clicked, this, &FindBar::dismiss);
}

void FindBar::open()
{
    const bool wasOpen = m_open;
    m_open = true;
    show();
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
    if (!wasOpen) {
        Q_EMIT openChanged(true);
        search(false);
    }
}

void FindBar::dismiss()
{
    if (!m_open)
        return;
    // The page takes the focus before the bar goes: a bar hidden with the
    // focus in it would pass the focus on as the Tab key does, and the page
    // would answer with its first link, scrolling back to the top.
    const QWidget *focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && m_view)
        m_view->focus();
    m_open = false;
    hide();
    // An empty search takes the marks of the last one off the page.
    ++m_search;
    if (m_view)
        m_view->find({}, nullptr, {});
    m_count->clear();
    Q_EMIT openChanged(false);
}

void FindBar::pageChanged()
{
    // The count was the last page's; the next search counts this one.
    ++m_search;
    m_count->clear();
}

void FindBar::findNext()
{
    search(false);
}

void FindBar::findPrevious()
{
    search(true);
}

QString FindBar::countText() const
{
    return m_count->text();
}

void FindBar::search(bool backward)
{
    if (!m_view || !m_open)
        return;
    const int search = ++m_search;
    const QString text = m_field->text();
    if (text.isEmpty())
        m_count->clear();
    m_view->find({text, backward, m_matchCase->isChecked()}, this,
                 [this, search, text](const WebFindResult &result) {
                     if (search == m_search && !text.isEmpty())
                         showResult(result);
                 });
}

void FindBar::showResult(const WebFindResult &result)
{
    if (result.numberOfMatches <= 0) {
        m_count->setText(QString::fromUtf8(BrowserTexts::FindNone));
        return;
    }
    m_count->setText(QString::fromUtf8(BrowserTexts::FindCount)
                         .arg(result.activeMatch)
                         .arg(result.numberOfMatches));
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
        if (isUntakenAltLetter(*key))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}
