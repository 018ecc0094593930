#pragma once
// What assistive technology reads from the window's labels. A label that shows a value (a
// quantity, the area, the perimeter) is named after what it counts together with the number,
// "Лист гипсокартонный 1200x2500x12,5 мм.: 7", and holds the number as its value; any other
// label is named by its own text. Every label offers its text through the text interface,
// which Qt's AT-SPI bridge carries (the value of a static text it does not).

#include <QAccessibleWidget>

namespace ui {

class StaticLabel;

class StaticLabelAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit StaticLabelAccessible(StaticLabel* label);
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The text interface: the label's whole text, read-only, no caret, no selection.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    const StaticLabel& label() const;
};

// Makes queryAccessibleInterface answer with StaticLabelAccessible for every StaticLabel.
// Call once the application object exists.
void installLabelAccessibility();

// Tells assistive technology that the label's text changed from `before`: as a change of its
// text and, for a label named after what it counts, of its name, which holds the number.
void announceLabelTextChange(StaticLabel& label, const QString& before);

}  // namespace ui
