/*
 * Computes the about window's rectangles from the sizes passed in, without touching a widget or
 * keeping state. titleBand, pageArea and buttonBar divide the client area from top to bottom,
 * while barButtons, infoPage and termsPage place parts from an origin of their own. All results
 * are in the header's units, so sizes must be converted before they come in and rectangles after
 * they go out.
 */
#include "about/AboutLayout.h"

namespace AboutLayout {

namespace {

constexpr int PictureLeft = 200;
constexpr int PictureSide = 615;
constexpr int TitleGap = 100;
constexpr int AccountSide = 480;
constexpr int AccountRightGap = 300;

constexpr QSize ButtonSize(1600, 495);
constexpr int ButtonMargin = 120;
constexpr int ButtonGap = 120;

constexpr int Margin = 120;
constexpr int HeadingHeight = 300;
constexpr int FirstSectionTop = 390;
constexpr int SectionPitch = 480;
constexpr int LineHeight = 225;
constexpr int HeaderHeight = 240;
constexpr int TextOffset = 255;
constexpr int LowerPitch = 300;

// An odd difference loses its half: the account picture, 480 in a band of 795, sits at 157.
int centred(int outer, int inner)
{
    return (outer - inner) / 2;
}

} // namespace

TitleBand titleBand(int windowWidth, const QSize &titleSize, const QSize &descriptionSize)
{
    TitleBand layout;
    layout.band = QRect(0, 0, windowWidth, TitleBandHeight);
    layout.picture = QRect(PictureLeft, centred(TitleBandHeight, PictureSide), PictureSide, PictureSide);
    // Adds left and width because QRect::right() is one less than the true edge. The text starts
    // at 200 + 615 + 100 = 915.
    const int textLeft = layout.picture.left() + layout.picture.width() + TitleGap;
    // A quarter of the free height above the title leaves room for the
    // description under it.
    layout.title = QRect(QPoint(textLeft, (TitleBandHeight - titleSize.height()) / 4), titleSize);
    layout.description =
        QRect(QPoint(textLeft, layout.title.top() + layout.title.height()), descriptionSize);
    layout.account = QRect(windowWidth - (AccountSide + AccountRightGap),
                           centred(TitleBandHeight, AccountSide), AccountSide, AccountSide);
    return layout;
}

// With the standard client height of 6165 the page is 4635 high and ends at 5430, where the button
// bar begins. A client lower than 1530 gives a negative height.
QRect pageArea(const QSize &client)
{
    return QRect(0, TitleBandHeight, client.width(),
                 client.height() - TitleBandHeight - ButtonBarHeight);
}

QRect buttonBar(const QSize &client)
{
    return QRect(0, client.height() - ButtonBarHeight, client.width(), ButtonBarHeight);
}

std::array<QRect, 4> barButtons(int barWidth)
{
    const int top = centred(ButtonBarHeight, ButtonSize.height());
    const int step = ButtonSize.width() + ButtonGap;
    // The right pair is measured from the bar's right edge, so widening the window opens the space
    // in the middle. At 8985 the buttons start at 120, 1840, 5545 and 7265; below 6880 the pairs
    // overlap.
    const int rightmost = barWidth - ButtonMargin - ButtonSize.width();
    return {QRect(QPoint(ButtonMargin, top), ButtonSize),
            QRect(QPoint(ButtonMargin + step, top), ButtonSize),
            QRect(QPoint(rightmost - step, top), ButtonSize),
            QRect(QPoint(rightmost, top), ButtonSize)};
}

InfoPage infoPage(int pageWidth)
{
    InfoPage page;
    page.heading = QRect(0, 0, pageWidth, HeadingHeight);
    const int width = pageWidth - 2 * Margin;
    for (int i = 0; i < SectionCount; ++i) {
        const int top = FirstSectionTop + i * SectionPitch;
        // The text's offset plus its height equals the pitch, 255 + 225 = 480, so each section
        // ends where the next begins. Change one and the others must follow.
        page.sections[size_t(i)] = {QRect(Margin, top, width, HeaderHeight),
                                    QRect(Margin, top + TextOffset, width, LineHeight)};
    }
    const QRect &last = page.sections.back().text;
    // Follows the last section, so it moves with SectionCount. With seven sections the last text
    // ends at 3750 and these lines start at 3990 and 4290.
    const int lowerTop = last.top() + last.height() + 2 * Margin;
    for (size_t i = 0; i < page.lowerLines.size(); ++i)
        page.lowerLines[i] = QRect(Margin, lowerTop + int(i) * LowerPitch, width, LineHeight);
    return page;
}

TermsPage termsPage(const QSize &page)
{
    // The text box keeps the margin on all four sides below the heading: a page 4635 high gives it
    // 4095, from 420 to 4515.
    return {QRect(0, 0, page.width(), HeadingHeight),
            QRect(Margin, HeadingHeight + Margin, page.width() - 2 * Margin,
                  page.height() - HeadingHeight - 2 * Margin)};
}

} // namespace AboutLayout
