#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where the about window's parts sit, in units of 1/1440 inch.
namespace AboutLayout {

inline constexpr QSize ClientUnits(8985, 6165);
inline constexpr int TitleBandHeight = 795;
inline constexpr int ButtonBarHeight = 735;
inline constexpr int SectionCount = 7;

// The title band PIC_TITLE: the program picture ICO_RES, the title APPTITLE
// with the description APPDESP under it, and the account picture
// IMG_ACCOUNT at the right. The labels keep the sizes their texts give them.
struct TitleBand {
    QRect band;
    QRect picture;
    QRect title;
    QRect description;
    QRect account;
};
TitleBand titleBand(int windowWidth, const QSize &titleSize, const QSize &descriptionSize);

// The info and terms pages: under the title band, above the button bar.
QRect pageArea(const QSize &client);
// The button bar PIC_BMENU along the bottom.
QRect buttonBar(const QSize &client);
// Its four buttons, in the bar's own units: "Terms", "About Info" at the
// left, "Latest Updater", "Close" at the right.
std::array<QRect, 4> barButtons(int barWidth);

// The info page, in its own units: the heading band, then sections of a
// header band over a text line, then two lines of addresses.
struct InfoSection {
    QRect header;
    QRect text;
};
struct InfoPage {
    QRect heading;
    std::array<InfoSection, SectionCount> sections;
    std::array<QRect, 2> lowerLines;
};
InfoPage infoPage(int pageWidth);

// The terms page, in its own units: its heading band and the text box.
struct TermsPage {
    QRect heading;
    QRect text;
};
TermsPage termsPage(const QSize &page);

} // namespace AboutLayout
