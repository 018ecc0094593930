#pragma once
// The window's notes on the last press of "Расчёт!", outside the calculation network: a hint
// beside the length or width field that reads as zero or negative, and a warning under the
// results when the room was counted without a distance to the base ceiling. Each press shows
// what it left and takes away what it no longer leaves; the digits stay as calculated.
// estimate/press_check.h decides, for the command-line tool and the estimate as well.

#include <QPointer>
#include <QString>

class QLabel;
class QWidget;

namespace calculator {
class CalculatorForm;
}

namespace ui {

class PressNotes {
public:
    // The notes go on `window`, beside `length` and `width` and under the results.
    PressNotes(QWidget& window, QWidget& length, QWidget& width);

    // Reads the form as the press left it. Each field's accessible description carries its
    // hint before its tooltip while the hint shows.
    void update(const calculator::CalculatorForm& form);

    // The warning for the results' accessible description; empty without one.
    QString resultsNote() const;

    // nullptr until first needed (nothing is built for a window that never shows a note).
    QLabel* lengthHint() const { return hints_[0]; }
    QLabel* widthHint() const { return hints_[1]; }
    QLabel* distanceWarning() const { return warning_; }

private:
    QLabel* makeNote(const QRect& place, const QString& text, Qt::Alignment alignment) const;

    QWidget& window_;
    QWidget* fields_[2];
    QPointer<QLabel> hints_[2];
    QPointer<QLabel> warning_;
};

// The colour of the notes: the window's red darkened to read on the button face at the notes'
// small size (the pure red of the results gives only 3.5 : 1 there).
QColor noteColour();

}  // namespace ui
