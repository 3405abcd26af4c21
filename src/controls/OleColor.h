#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

// Colours as the window designs store them: 0x00BBGGRR (red in the low
// byte), or a system colour index with the high bit set, which follows the
// desktop's palette.
namespace OleColor {

inline constexpr quint32 SystemColorFlag = 0x80000000u;

inline constexpr quint32 Black = 0x00000000u;
inline constexpr quint32 White = 0x00FFFFFFu;
inline constexpr quint32 Blue = 0x00FF0000u;
inline constexpr quint32 Silver = 0x00C0C0C0u;
inline constexpr quint32 DarkGrey = 0x00404040u;
inline constexpr quint32 LightGrey = 0x00E0E0E0u;
inline constexpr quint32 ButtonFace = SystemColorFlag | 15u;
inline constexpr quint32 WindowText = SystemColorFlag | 8u;

constexpr quint32 fromRgb(int red, int green, int blue)
{
    return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}

inline bool isSystemColor(quint32 value) { return (value & SystemColorFlag) != 0; }

// An invalid QColor when the value names no colour (an unknown system
// index, or a high byte other than 0x00 and 0x80).
QColor toQColor(quint32 value, const QPalette &palette);
// Against the application's palette.
QColor toQColor(quint32 value);

quint32 fromQColor(const QColor &color);

} // namespace OleColor
