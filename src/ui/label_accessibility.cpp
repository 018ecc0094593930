#include "ui/label_accessibility.h"

#include "ui/static_label.h"

namespace ui {

namespace {

QAccessibleInterface* labelFactory(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<StaticLabel*>(object)) return new StaticLabelAccessible(label);
    return nullptr;
}

}  // namespace

StaticLabelAccessible::StaticLabelAccessible(StaticLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

QString StaticLabelAccessible::text(QAccessible::Text t) const {
    const auto* label = static_cast<const StaticLabel*>(widget());
    const QString named = label->accessibleName();
    switch (t) {
    case QAccessible::Name: return named.isEmpty() ? label->text() : named;
    case QAccessible::Value: return named.isEmpty() ? QString() : label->text();
    default: return QAccessibleWidget::text(t);
    }
}

void installLabelAccessibility() { QAccessible::installFactory(labelFactory); }

}  // namespace ui
