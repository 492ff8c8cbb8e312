#pragma once
// Colours of the owner-drawn controls. Colours are written 0xRRGGBB; the
// settings store system colour values (red in the low byte).
#include <QColor>

inline QColor ColorFromRgb(unsigned int rgb)
{
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

inline QColor ColorFromColorRef(unsigned int colorRef)
{
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

// The reverse of ColorFromColorRef: red in the low byte.
inline constexpr unsigned int ColorRefOf(int red, int green, int blue)
{
    return static_cast<unsigned int>(red) | (static_cast<unsigned int>(green) << 8)
        | (static_cast<unsigned int>(blue) << 16);
}

inline unsigned int ColorRefOf(const QColor& colour)
{
    return ColorRefOf(colour.red(), colour.green(), colour.blue());
}

inline unsigned int RgbOf(const QColor& colour)
{
    return (static_cast<unsigned int>(colour.red()) << 16)
        | (static_cast<unsigned int>(colour.green()) << 8) | static_cast<unsigned int>(colour.blue());
}

// The recurring colours of the dark controls.
inline constexpr unsigned int DarkBackgroundRgb = 0x2B2B2B;
inline constexpr unsigned int DarkBorderRgb = 0x383838;
inline constexpr unsigned int SecondaryTextRgb = 0xA4A4A4;
// The system's dark shadow colour (borders of pictures, the toggle's line).
inline constexpr unsigned int DarkShadowRgb = 0x696969;
