#include "ui/tooltip_look.h"

#include <QApplication>
#include <QToolTip>

#include "ui/fonts.h"

namespace ui {

int TooltipStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_ToolTip_WakeUpDelay) return kTooltipWakeUpMs;
    // Qt shortens the next wait to 20 ms while a tip has shown within this time; with none,
    // every tip waits its full delay, also right after another one.
    if (hint == SH_ToolTip_FallAsleepDelay) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int TooltipStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_ToolTipLabelFrameWidth) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QFont tooltipFont() {
    // Colour and character set have no part in a QFont; the colours are the palette's.
    return makeFont(calculator::FontSpec{"Tahoma", 8, false, 0, 1});
}

void applyTooltipLook() {
    // A new base from the factory: the application deletes the style it replaces, so the
    // proxy must not own that one.
    if (!dynamic_cast<TooltipStyle*>(QApplication::style())) {
        QApplication::setStyle(new TooltipStyle(QApplication::style()->name()));
    }
    QToolTip::setFont(tooltipFont());
}

}  // namespace ui
