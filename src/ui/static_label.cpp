/*
 * Keeps one shaped line in step with the label's text and font, and measures and paints from it.
 * Setting the text or changing the font shapes the line anew; the accessibility announcement and
 * the observer come after that, so they find the new extent. Separately, a resize works out the
 * background fill again, for this label and for later StaticLabel siblings that it touches or used
 * to touch.
 */
#include "ui/static_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>
#include <cmath>
#include <typeinfo>

#include "ui/label_accessibility.h"

namespace ui {

StaticLabel::StaticLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);  // "&" and "<" are shown as they are: no buddy, no markup
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    layout_.setTextOption(oneLine);
    layout_.setCacheEnabled(true);  // keep the shaped glyphs for painting
}

// A bare setText() would leave the old shape in place, because only this method and a font change
// call shape().
void StaticLabel::setStaticText(const QString& text) {
    const QString before = this->text();
    setText(text);
    shape();
    if (before != text) announceLabelTextChange(*this, before);
    if (observer_) observer_();
}

void StaticLabel::shape() {
    layout_.setText(text());
    layout_.setFont(font());
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    if (line.isValid()) line.setPosition({0, 0});
    layout_.endLayout();
}

QSize StaticLabel::textExtent() const {
    if (text().isEmpty()) return {0, 0};
    const QTextLine line = layout_.lineAt(0);
    // Rounded to the nearest pixel: an advance of 40.4 measures 40, one of 40.6 measures 41.
    return {static_cast<int>(std::lround(line.horizontalAdvance())), QFontMetrics(font()).height()};
}

void StaticLabel::paintEvent(QPaintEvent* event) {
    if (wordWrap()) {  // a fixed-size label that may break its text
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout_.draw(&painter, contentsRect().topLeft());
}

bool StaticLabel::coversEarlierControl() const {
    if (!parentWidget()) return false;
    const QRect area = geometry();
    for (const QObject* child : parentWidget()->children()) {  // in stacking order
        if (child == this) break;
        if (!child->isWidgetType()) continue;
        const auto* control = static_cast<const QWidget*>(child);
        // isHidden() is false for a child that merely waits for its parent to be shown, so the
        // answer is already right before the window appears.
        if (!control->isWindow() && !control->isHidden() && control->geometry().intersects(area)) return true;
    }
    return false;
}

void StaticLabel::updateFill() {
    const bool fill = coversEarlierControl();
    if (fill != autoFillBackground()) setAutoFillBackground(fill);
}

void StaticLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateFill();
    if (!parentWidget()) return;
    // A label above this one may now cover it, or no longer.
    const QRect before(pos(), event->oldSize());
    const QRect now = geometry();
    bool above = false;
    for (QObject* child : parentWidget()->children()) {
        // Siblings earlier in the list lie beneath this label, so their fill does not depend on
        // it.
        if (child == this) {
            above = true;
        } else if (above && typeid(*child) == typeid(StaticLabel)) {  // the class is final
            auto* label = static_cast<StaticLabel*>(child);
            if (label->geometry().intersects(now) || label->geometry().intersects(before)) label->updateFill();
        }
    }
}

void StaticLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The shaped glyphs and their advance belong to the old font.
    if (event->type() == QEvent::FontChange) shape();
}

}  // namespace ui
