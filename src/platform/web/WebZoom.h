#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

// The view's five text-size steps, 0 the smallest and 2 the normal size;
// every factor stays inside what the engine accepts (25 to 500 %).
namespace WebZoom {

inline constexpr int NormalLevel = 2;
inline constexpr std::array<qreal, 5> Factors{0.5, 0.75, 1.0, 1.25, 1.5};

inline std::optional<qreal> factorForLevel(int level)
{
    if (level < 0 || level >= int(Factors.size()))
        return std::nullopt;
    return Factors[std::size_t(level)];
}

} // namespace WebZoom
