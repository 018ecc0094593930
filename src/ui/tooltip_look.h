#pragma once
// How the window's tooltips behave and look: shown once the mouse has rested on a control for
// half a second (every time, also right after another tip, and while the window is inactive),
// hidden after five seconds or when the mouse leaves, no margins around the text, one line
// however long, in the tooltip font, in the system's tooltip colours.

#include <QProxyStyle>

namespace ui {

inline constexpr int kTooltipWakeUpMs = 500;
inline constexpr int kTooltipDurationMs = 5000;

// The given style with the tooltips' delay, no shortened delay after a tip, frame width 0.
class TooltipStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

// The tooltip font: "Tahoma", 8 pt, regular, by the point-to-pixel rule of the controls.
QFont tooltipFont();

// Puts the application's current style behind a TooltipStyle and sets the tooltip font. Call
// once, after the application object and after the base style is chosen.
void applyTooltipLook();

}  // namespace ui
