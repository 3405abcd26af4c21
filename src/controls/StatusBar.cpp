/*
 * Shows one line of text on a coloured band and copies that text on a double-click. The label's
 * text is the only store of the caption: the setter, the property bag and the copy all work on it.
 * Places are worked out in 1/1440 inch by statusBarLayout and turned into pixels by applyLayout,
 * which runs on construction, on each resize and on each show. The setters announce a change with
 * propertyChanged; readProperties changes the same state silently.
 */
#include "controls/StatusBar.h"

#include "controls/OleColor.h"
#include "controls/Twips.h"
#include "platform/desktop/Clipboard.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QString InitialText = QStringLiteral("Please wait..initializing");
// The leading space counts: writeProperties compares the label's whole text with this one.
const QString DefaultSubCaption = QStringLiteral(" Waiting for task..");
const QString CopiedTip = QStringLiteral("Copied to clipboard");
const QString SubCaptionKey = QStringLiteral("SubCaption");
const QString BackColorKey = QStringLiteral("BackColor");

// Both in 1/1440 inch: at 96 dpi, 100 units come to 7 pixels and 300 to 20.
constexpr int LabelLeft = 100;
constexpr int LabelRightMargin = 300;

// The dotted line along the bar's top edge: every other pixel set.
class DottedLine final : public QWidget
{
public:
    explicit DottedLine(QWidget *parent) : QWidget(parent)
    {
        // A double-click on the line then reaches the bar beneath it and copies as anywhere else.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QColor color = palette().color(QPalette::WindowText);
        for (int x = 0; x < width(); x += 2)
            painter.fillRect(x, 0, 1, height(), color);
    }
};

// Only spaces count, as in the text the bar shows; tabs and line breaks stay.
QString trimSpaces(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// Goes through a signed 64-bit number, so a colour stored as a negative value keeps its bits:
// -2147483633 gives 0x8000000F. What is not a number gives nothing.
std::optional<quint32> colorValue(const QVariant &value)
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return quint32(number);
}

QFont labelFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    // 8.25 points are 11 pixels at 96 dpi.
    font.setPointSizeF(8.25);
    // The label keeps its own font whatever font the host window uses.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

} // namespace

// Each height is halved on its own in whole numbers: a bar of 495 and a label of 195 units give
// 247 - 97 = 150 as the top. A bar 9000 wide gives the label 8700; at 300 the width is 0, and
// below that it is absent.
StatusBarLayout statusBarLayout(const QSize &barUnits, const QSize &labelUnits)
{
    StatusBarLayout layout;
    layout.labelTop = barUnits.height() / 2 - labelUnits.height() / 2;
    layout.labelLeft = LabelLeft;
    const int width = barUnits.width() - LabelRightMargin;
    if (width >= 0)
        layout.labelWidth = width;
    layout.lineEnd = barUnits.width();
    return layout;
}

StatusBar::StatusBar(QWidget *parent)
    : QWidget(parent)
    , m_backColor(OleColor::ButtonFace)
{
    setObjectName(QStringLiteral("CTLSTATUSBAR"));
    // In a layout the height stays at the size hint's, while the width follows the window.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    m_line = new DottedLine(this);
    m_line->setObjectName(QStringLiteral("BORDER_L1"));

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LBLSTATUSBAR"));
    // Status texts come from web pages (titles, link addresses): never markup.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setFont(labelFont());
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    m_label->setPalette(palette);
    setLabelText(InitialText);
    applyLayout();
}

// Defined here because destroying m_systemClipboard needs the complete Clipboard type, which the
// header only declares.
StatusBar::~StatusBar() = default;

QString StatusBar::subCaption() const
{
    return QLatin1Char(' ') + m_label->text();
}

// After setSubCaption("Done") the label and the stored property hold " Done", subCaption() gives
// two spaces before the word, and a double-click copies "Done". The signal is sent even when the
// text is the same as before.
void StatusBar::setSubCaption(const QString &New_Caption)
{
    setLabelText(QLatin1Char(' ') + New_Caption);
    emit propertyChanged(SubCaptionKey);
}

void StatusBar::setBackColor(quint32 New_BackColor)
{
    // Checked before anything is stored, so paintEvent can rely on m_backColor naming a colour.
    if (!OleColor::toQColor(New_BackColor, palette()).isValid())
        return;
    m_backColor = New_BackColor;
    update();
    emit propertyChanged(BackColorKey);
}

void StatusBar::setClipboard(Clipboard *clipboard)
{
    m_clipboard = clipboard;
}

// A missing key sets the default, but a colour that cannot be read or names none leaves the
// present one.
void StatusBar::readProperties(const QVariantMap &bag)
{
    setLabelText(bag.value(SubCaptionKey, DefaultSubCaption).toString());
    const auto color = colorValue(bag.value(BackColorKey, OleColor::ButtonFace));
    if (color && OleColor::toQColor(*color, palette()).isValid()) {
        m_backColor = *color;
        update();
    }
}

QVariantMap StatusBar::writeProperties() const
{
    QVariantMap bag;
    // The text set on construction is not the default, so a bar whose caption was never set stores
    // that text.
    if (m_label->text() != DefaultSubCaption)
        bag.insert(SubCaptionKey, m_label->text());
    if (m_backColor != OleColor::ButtonFace)
        bag.insert(BackColorKey, m_backColor);
    return bag;
}

QSize StatusBar::sizeHint() const
{
    return {m_label->sizeHint().width() + Twips::toPixelsX(this, LabelRightMargin),
            Twips::toPixelsY(this, DesignHeight)};
}

QSize StatusBar::minimumSizeHint() const
{
    // No minimum width, so a long status text never keeps the window from being made narrower.
    return {0, Twips::toPixelsY(this, DesignHeight)};
}

void StatusBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), OleColor::toQColor(m_backColor, palette()));
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyLayout();
}

// Setting a text shrinks the label to that text, so the layout is applied again with the sizes and
// DPI in force on showing.
void StatusBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyLayout();
}

// The label passes double-clicks on to the bar, so both land here.
void StatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    copyText();
    event->accept();
}

void StatusBar::setLabelText(const QString &text)
{
    m_label->setText(text);
    m_label->adjustSize();
}

void StatusBar::applyLayout()
{
    const StatusBarLayout layout =
        statusBarLayout(Twips::fromPixels(this, size()), Twips::fromPixels(this, m_label->size()));
    // The top was worked out from the label's present height, which the resize below keeps.
    m_label->move(Twips::toPixelsX(this, layout.labelLeft), Twips::toPixelsY(this, layout.labelTop));
    if (layout.labelWidth)
        m_label->resize(Twips::toPixelsX(this, *layout.labelWidth), m_label->height());
    m_line->setGeometry(0, 0, Twips::toPixelsX(this, layout.lineEnd), 1);
}

void StatusBar::copyText()
{
    // The system clipboard object is made at the first copy that needs it and then kept; a
    // clipboard given through setClipboard goes first.
    if (!m_clipboard && !m_systemClipboard)
        m_systemClipboard = std::make_unique<QtClipboard>();
    Clipboard *clipboard = m_clipboard ? m_clipboard : m_systemClipboard.get();
    clipboard->clear();
    clipboard->setText(trimSpaces(m_label->text()));
    m_label->setToolTip(CopiedTip);
}
