#include "ui/press_notes.h"

#include <QLabel>

#include "estimate/press_check.h"
#include "calculator/texts.h"
#include "layout/layout.h"
#include "ui/fonts.h"
#include "ui/qt_text.h"

namespace ui {

namespace {

// On the fields' rows, right of their unit labels ("м." ends at x 399) and left of the buttons'
// column (x 650); the warning under the results row, two lines at most.
constexpr QRect kHintPlace[2] = {QRect(405, 78, 240, 20), QRect(405, 108, 240, 20)};
constexpr QRect kWarningPlace(45, 522, 600, 34);

}  // namespace

QColor noteColour() { return QColor(0xB0, 0x00, 0x00); }  // 6.4 : 1 on the button face

PressNotes::PressNotes(QWidget& window, QWidget& length, QWidget& width) : window_(window), fields_{&length, &width} {}

QLabel* PressNotes::makeNote(const QRect& place, const QString& text, Qt::Alignment alignment) const {
    auto* note = new QLabel(text, &window_);
    note->setFont(controlFont(calculator::FontId::PromptAndUnit));
    QPalette colours = note->palette();
    colours.setColor(QPalette::WindowText, noteColour());
    note->setPalette(colours);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignLeft | alignment);
    note->setTextFormat(Qt::PlainText);
    note->setGeometry(place);
    return note;
}

void PressNotes::update(const calculator::CalculatorForm& form) {
    const estimate::SideHint* hint[2] = {nullptr, nullptr};
    const std::vector<estimate::SideHint> hints = estimate::sideHints(form);
    for (const estimate::SideHint& h : hints) hint[h.side == layout::Side::Length ? 0 : 1] = &h;
    for (int i = 0; i < 2; ++i) {
        if (hint[i] && !hints_[i]) {
            // Centred on the field's row, as the field's own text is.
            hints_[i] = makeNote(kHintPlace[i], QString(), Qt::AlignVCenter);
            hints_[i]->setObjectName(i == 0 ? QStringLiteral("LengthHint") : QStringLiteral("WidthHint"));
        }
        if (!hints_[i]) continue;
        if (hint[i]) hints_[i]->setText(fromUtf8(estimate::sideHintText(*hint[i])));
        hints_[i]->setVisible(hint[i] != nullptr);
        // The hint first: it is what the field needs now; the tooltip says what the field is.
        const QString tip = fields_[i]->toolTip();
        fields_[i]->setAccessibleDescription(hint[i] ? hints_[i]->text() + QStringLiteral(". ") + tip : tip);
    }
    const bool noDistance = estimate::distanceMissing(form);
    if (noDistance && !warning_) {
        warning_ = makeNote(kWarningPlace, fromUtf8(calculator::texts::kNoDistanceWarning), Qt::AlignTop);
        warning_->setObjectName(QStringLiteral("DistanceWarning"));
    }
    if (warning_) warning_->setVisible(noDistance);
}

QString PressNotes::resultsNote() const { return warning_ && !warning_->isHidden() ? warning_->text() : QString(); }

}  // namespace ui
