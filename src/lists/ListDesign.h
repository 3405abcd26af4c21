#pragma once

#include <QRect>
#include <QSize>

// Where the favourites and history windows put their controls, in 1/1440
// inch. Nothing moves or resizes. The windows' designed size is their
// client area: framed by the window manager, the controls keep their
// places and the buttons their margin below.
namespace ListDesign {

inline constexpr QSize ClientUnits(9030, 6720);

// Inside the panel PIC_ITEM under the header.
namespace Favorites {
inline constexpr QRect List(120, 120, 8775, 5010);
inline constexpr QRect UrlAddress(120, 5160, 8775, 375);
inline constexpr QRect AddFromUrl(1560, 5640, 1500, 375);
inline constexpr QRect Add(3360, 5640, 1500, 375);
inline constexpr QRect Remove(5160, 5640, 1500, 375);
} // namespace Favorites

namespace History {
inline constexpr QRect List(120, 120, 8775, 5430);
inline constexpr QRect RemoveAll(120, 5640, 1500, 375);
inline constexpr QRect Remove(1680, 5640, 1500, 375);
} // namespace History

} // namespace ListDesign
