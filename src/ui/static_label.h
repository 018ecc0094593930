#pragma once
// A label of the window: plain static text without mnemonics, focus or hover effects, whose
// one-line text is shaped once when it is set and then both measured and painted from that
// shape (a plain QLabel shapes it again at every paint, and measuring would be a third time).
//
// A label is opaque in the button-face colour, which is also the window's own background; so
// its fill only shows where it covers a control built before it. It fills just there: an
// opaque child costs Qt a cut of its region out of every sibling at each paint.

#include <QLabel>
#include <QTextLayout>
#include <functional>

namespace ui {

class StaticLabel final : public QLabel {
public:
    explicit StaticLabel(QWidget* parent = nullptr);

    void setStaticText(const QString& text);
    // Called after each setStaticText, once the new text is in place.
    void setTextObserver(std::function<void()> observer) { observer_ = std::move(observer); }
    // The text's extent as one line in the label's font; 0 x 0 for an empty text.
    QSize textExtent() const;
    bool coversEarlierControl() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void shape();
    void updateFill();

    QTextLayout layout_;
    std::function<void()> observer_;
};

}  // namespace ui
