#include "pagetools/SourceCodeLayout.h"

#include "controls/HeaderBand.h"

namespace {

constexpr int StripHeight = 615;
constexpr QPoint TextOrigin(120, 1320);
// What the text box leaves free: the right margin and the space the header,
// the strip and the margins above and below take.
constexpr int TextWidthLeft = 150;
constexpr int TextHeightLeft = StripHeight + HeaderBand::DesignHeight + 200;

} // namespace

SourceCodeGeometry sourceCodeDesign()
{
    SourceCodeGeometry g;
    g.header = QRect(0, 0, SourceCodeDesignSize.width(), HeaderBand::DesignHeight);
    g.strip = QRect(0, HeaderBand::DesignHeight, SourceCodeDesignSize.width(), StripHeight);
    g.copyButton = QRect(120, 120, 1500, 375);
    g.saveButton = QRect(1800, 120, 1500, 375);
    g.text = QRect(TextOrigin, QSize(SourceCodeDesignSize.width() - TextWidthLeft,
                                     SourceCodeDesignSize.height() - TextHeightLeft));
    return g;
}

SourceCodeGeometry layoutSourceCode(SourceCodeGeometry g, int scaleWidth, int scaleHeight)
{
    if (scaleWidth >= 0) {
        g.header.setWidth(scaleWidth);
        g.strip.setWidth(scaleWidth);
    }
    if (const int width = scaleWidth - TextWidthLeft; width >= 0)
        g.text.setWidth(width);
    if (const int height = scaleHeight - TextHeightLeft; height >= 0)
        g.text.setHeight(height);
    return g;
}
