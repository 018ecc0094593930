/*
 * Connects static labels to Qt's accessibility layer, both for queries and for change notices. The
 * installed factory wraps a StaticLabel in an interface object, which reads the label afresh on
 * every query and keeps no copy of its text. After a text change, the announcing function sends
 * events that prompt a screen reader to query again. Offsets are UTF-16 positions in the label's
 * text.
 */
#include "ui/label_accessibility.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/static_label.h"

namespace ui {

namespace {

// The class name is ignored because the object itself is tested; null lets Qt go on looking for
// another interface.
QAccessibleInterface* labelFactory(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<StaticLabel*>(object)) return new StaticLabelAccessible(label);
    return nullptr;
}

}  // namespace

StaticLabelAccessible::StaticLabelAccessible(StaticLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

const StaticLabel& StaticLabelAccessible::label() const { return *static_cast<const StaticLabel*>(widget()); }

QString StaticLabelAccessible::text(QAccessible::Text t) const {
    const QString named = label().accessibleName();
    switch (t) {
    case QAccessible::Name: return named.isEmpty() ? label().text() : named + QStringLiteral(": ") + label().text();
    case QAccessible::Value: return named.isEmpty() ? QString() : label().text();
    default: return QAccessibleWidget::text(t);
    }
}

// The cast to the exact base matters: the text interface is a second base, so its address differs
// from that of this object.
void* StaticLabelAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

// Out-of-range offsets are clamped, and a negative end means the end of the text. With "12,5", (1,
// -1) gives "2,5", while (3, 1) raises the end to 3 and gives an empty string.
QString StaticLabelAccessible::text(int startOffset, int endOffset) const {
    const QString& all = label().text();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset =
        endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int StaticLabelAccessible::characterCount() const { return static_cast<int>(label().text().size()); }

// Screen coordinates, measured as one line starting at the top left of the contents; an offset
// outside the text gives an empty rectangle.
QRect StaticLabelAccessible::characterRect(int offset) const {
    const StaticLabel& shown = label();
    const QString& all = shown.text();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(shown.font());
    const QPoint origin = shown.mapToGlobal(shown.contentsRect().topLeft());
    return {origin + QPoint(metrics.horizontalAdvance(all.left(offset)), 0),
            QSize(metrics.horizontalAdvance(all.at(offset)), metrics.height())};
}

int StaticLabelAccessible::offsetAtPoint(const QPoint& point) const {
    for (int i = 0; i < characterCount(); ++i) {
        if (characterRect(i).contains(point)) return i;
    }
    return -1;
}

QString StaticLabelAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = offset < 0 ? 0 : characterCount();
    return {};
}

void installLabelAccessibility() { QAccessible::installFactory(labelFactory); }

// Call it after the label has its new text: the events read that from the label, and only the old
// text is passed in.
void announceLabelTextChange(StaticLabel& label, const QString& before) {
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent text(&label, 0, before, label.text());
    QAccessible::updateAccessibility(&text);
    if (!label.accessibleName().isEmpty()) {
        // QLabel reports a name change only where the name is its text; here the name holds it.
        QAccessibleEvent name(&label, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&name);
        QAccessibleValueChangeEvent value(&label, label.text());
        QAccessible::updateAccessibility(&value);
    }
}

}  // namespace ui
