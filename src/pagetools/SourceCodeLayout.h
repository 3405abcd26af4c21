#pragma once

#include <QRect>
#include <QSize>

// Where the controls of the page source window sit, in units of 1/1440
// inch. The window keeps this record and applies it; the layout rule only
// computes a new record from the current one.
struct SourceCodeGeometry {
    QRect header;     // HEADER1, docked to the top
    QRect strip;      // PIC_BUTTON, docked under the header
    QRect copyButton; // CMD_CPYMEMORY, on the strip
    QRect saveButton; // CMD_SAVECODE, on the strip
    QRect text;       // SourceHTMLCode

    bool operator==(const SourceCodeGeometry &) const = default;
};

// The window's inner size as designed.
inline constexpr QSize SourceCodeDesignSize(8955, 7665);

SourceCodeGeometry sourceCodeDesign();

// The resize rule over the window's inner width and height: the bands run
// the full width, the text box keeps its place and ends 30 from the right
// and 50 from the bottom. A width or height that would be negative (a
// minimised window) is not applied, so the control keeps that size.
SourceCodeGeometry layoutSourceCode(SourceCodeGeometry geometry, int scaleWidth, int scaleHeight);
