/*
 * Builds the credit dialog from fixed texts and positions, all within the constructor.
 * HeaderDialogFrame supplies a panel that takes the three text blocks, while the compatibility,
 * version and build lines and the button sit on the dialog itself. Only closing is left to handle
 * afterwards.
 */
#include "about/CreditWindow.h"

#include "about/AboutInfo.h"
#include "about/CreditTexts.h"
#include "store/Identity.h"
#include "controls/HeaderDialogFrame.h"
#include "controls/OleColor.h"
#include "controls/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <span>

using namespace CreditTexts;

namespace {

// The design, in 1/1440 inch.
constexpr QSize ClientUnits(7605, 6615);
constexpr int PanelHeight = 4245;
constexpr int TextLeft = 240;
constexpr int TextWidth = 7125;
constexpr int LineHeight = 225;
constexpr int ValueLeft = 1080;

// In the white panel: each heading over its text.
struct Block {
    const char *headingName;
    const char *heading;
    const char *textName;
    int top;
    int textHeight;
    bool wraps;
};
// Tops and heights depend on each other. The first block ends at 150 + 240 + 1740 = 2130, just
// before the second at 2190, and that one ends at 3330, before the third at 3390. A taller text
// means moving what follows.
constexpr Block Blocks[] = {
    {"LBL_FUNCTIONHEAD", FunctionHeading, "LBL_FUNCTION", 150, 1740, false},
    {"LBL_INFOHEAD", InfoHeading, "LBL_INFO", 2190, 900, false},
    {"LBL_DEDICATIONHEAD", DedicationHeading, "LBL_DEDICATION", 3390, 480, true},
};
// Measured from the heading's top: its height of 225 plus a gap of 15.
constexpr int TextUnderHeading = 240;

// On the grey under the panel.
constexpr int CompatibilityTop = 4950;
constexpr int VersionTop = 5340;
constexpr int BuildTop = 5640;
// The right edge, 5790 + 1575 = 7365, lines up with that of the text, 240 + 7125.
constexpr QRect CloseUnits(5790, 5925, 1575, 435);

// Puts line breaks between the lines but none after the last; an empty span gives an empty string.
QString joined(std::span<const char *const> lines)
{
    QStringList texts;
    for (const char *line : lines)
        texts.append(QString::fromUtf8(line));
    return texts.join(u'\n');
}

QLabel *line(QWidget *parent, const char *name, const QString &text, const QRect &units)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(Twips::toPixels(parent, units));
    return label;
}

} // namespace

// The parent is the owner's top-level window, which also deletes the dialog if it goes first.
// Without an owner the dialog stands alone.
CreditWindow::CreditWindow(QWidget *owner)
    : QDialog(owner ? owner->window() : nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CreditForm"));
    // Requires the dialog to be created with new; the opener in AboutWindows.cpp notices the
    // deletion through its QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    build();
    setWindowTitle(QString::fromUtf8(Identity::ProductName) + QString::fromUtf8(CaptionSuffix));
}

void CreditWindow::build()
{
    QWidget *panel =
        HeaderDialogFrame::build(this, ClientUnits, QString::fromUtf8(HeaderCaption), PanelHeight).panel;
    // Grey around the white panel.
    QPalette grey = palette();
    grey.setColor(QPalette::Window, OleColor::toQColor(OleColor::ButtonFace));
    setPalette(grey);

    // Must stay in the order of Blocks, since texts[i] belongs to Blocks[i].
    const QString texts[] = {joined(FunctionLines), joined(InfoLines), QString::fromUtf8(DedicationLine)};
    for (size_t i = 0; i < std::size(Blocks); ++i) {
        const Block &block = Blocks[i];
        QLabel *heading = line(panel, block.headingName, QString::fromUtf8(block.heading),
                               QRect(TextLeft, block.top, TextWidth, LineHeight));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        QLabel *text = line(panel, block.textName, texts[i],
                            QRect(TextLeft, block.top + TextUnderHeading, TextWidth, block.textHeight));
        // Only the dedication is one long sentence run that needs wrapping; the other two bring
        // their own line breaks.
        text->setWordWrap(block.wraps);
    }

    line(this, "LBL_COMPATIBILITY", QString::fromUtf8(Compatibility),
         QRect(TextLeft, CompatibilityTop, TextWidth, LineHeight));
    line(this, "LBL_VERSIONCAPTION", QString::fromUtf8(VersionCaption),
         QRect(TextLeft, VersionTop, ValueLeft - TextLeft, LineHeight));
    line(this, "LBL_VERSION", versionLine(programVersionRecord()),
         QRect(ValueLeft, VersionTop, TextWidth - ValueLeft, LineHeight));
    line(this, "LBL_BUILDCAPTION", QString::fromUtf8(BuildCaption),
         QRect(TextLeft, BuildTop, ValueLeft - TextLeft, LineHeight));
    line(this, "LBL_BUILD", QString::fromUtf8(Identity::ProductName),
         QRect(ValueLeft, BuildTop, TextWidth - ValueLeft, LineHeight));

    auto *close = new QPushButton(QString::fromUtf8(CloseButton), this);
    close->setObjectName(QStringLiteral("CMD_CLOSE"));
    // Lets Enter close the dialog.
    close->setDefault(true);
    close->setGeometry(Twips::toPixels(this, CloseUnits));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
}
