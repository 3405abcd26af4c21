#include "controls/OleColor.h"

#include <QGuiApplication>

#include <array>
#include <optional>

namespace OleColor {

namespace {

struct SystemRole
{
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

// The nearest palette role for each system colour index, in index order.
std::optional<SystemRole> systemRole(quint32 index)
{
    using P = QPalette;
    static constexpr std::array<SystemRole, 31> roles = {{
        {P::Active, P::Button},          // scroll bar
        {P::Active, P::Dark},            // desktop
        {P::Active, P::Highlight},       // active caption
        {P::Inactive, P::Highlight},     // inactive caption
        {P::Active, P::Window},          // menu
        {P::Active, P::Base},            // window
        {P::Active, P::Shadow},          // window frame
        {P::Active, P::WindowText},      // menu text
        {P::Active, P::Text},            // window text
        {P::Active, P::HighlightedText}, // caption text
        {P::Active, P::Window},          // active border
        {P::Inactive, P::Window},        // inactive border
        {P::Active, P::Dark},            // application workspace
        {P::Active, P::Highlight},       // highlight
        {P::Active, P::HighlightedText}, // highlighted text
        {P::Active, P::Button},          // button face
        {P::Active, P::Mid},             // button shadow
        {P::Disabled, P::Text},          // grey text
        {P::Active, P::ButtonText},      // button text
        {P::Inactive, P::HighlightedText}, // inactive caption text
        {P::Active, P::Light},           // button highlight
        {P::Active, P::Shadow},          // 3-D dark shadow
        {P::Active, P::Midlight},        // 3-D light
        {P::Active, P::ToolTipText},     // tooltip text
        {P::Active, P::ToolTipBase},     // tooltip background
        {P::Active, P::NoRole},          // (unused index)
        {P::Active, P::Link},            // hot-tracked item
        {P::Active, P::Highlight},       // active caption gradient
        {P::Inactive, P::Highlight},     // inactive caption gradient
        {P::Active, P::Highlight},       // highlighted menu item
        {P::Active, P::Window},          // menu bar
    }};
    if (index >= roles.size() || roles[index].role == P::NoRole)
        return std::nullopt;
    return roles[index];
}

} // namespace

QColor toQColor(quint32 value, const QPalette &palette)
{
    const quint32 high = value >> 24;
    if (high == 0)
        return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    if (high != 0x80)
        return {};
    const auto role = systemRole(value & 0x00FFFFFFu);
    return role ? palette.color(role->group, role->role) : QColor();
}

QColor toQColor(quint32 value)
{
    return toQColor(value, QGuiApplication::palette());
}

quint32 fromQColor(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return fromRgb(rgb.red(), rgb.green(), rgb.blue());
}

} // namespace OleColor
