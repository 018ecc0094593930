#include "ui/label_control.h"

#include <QFontMetrics>
#include <QLabel>

#include "ui/qt_text.h"

namespace ui {

LabelControl::LabelControl(QLabel& label, bool autoSize) : label_(label), autoSize_(autoSize) {}

void LabelControl::setText(const std::string& text) {
    text_ = text;
    const QString shown = fromCp1251(text);
    label_.setText(shown);
    if (!autoSize_) return;
    // Measured as one line; an empty text measures 0 x 0.
    const QFontMetrics metrics(label_.font());
    const int width = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
    const int height = shown.isEmpty() ? 0 : metrics.height();
    label_.resize(width + 1, height + 1);
}

void setUpStaticText(QLabel& label) {
    label.setTextFormat(Qt::PlainText);  // "&" and "<" are shown as they are: no buddy, no markup
    label.setTextInteractionFlags(Qt::NoTextInteraction);
    label.setFocusPolicy(Qt::NoFocus);
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setMargin(0);
    label.setIndent(0);
}

}  // namespace ui
