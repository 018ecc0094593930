#pragma once
// What assistive technology reads from the window's labels. A label that shows a value (a
// quantity, the area, the perimeter) is named after what it counts and holds the number as its
// value; any other label is named by its own text.

#include <QAccessibleWidget>

namespace ui {

class StaticLabel;

class StaticLabelAccessible final : public QAccessibleWidget {
public:
    explicit StaticLabelAccessible(StaticLabel* label);
    QString text(QAccessible::Text t) const override;
};

// Makes queryAccessibleInterface answer with StaticLabelAccessible for every StaticLabel.
// Call once the application object exists.
void installLabelAccessibility();

}  // namespace ui
