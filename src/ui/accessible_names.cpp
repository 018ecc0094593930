/*
 * Gives controls the names that assistive technology reads, from two sources. A constant table
 * serves the controls whose caption never changes, both for lookups and for the naming pass. In a
 * material row the quantity and norm widgets borrow the text of the row's name label, and a
 * callback left on that label renames both when it reports a change.
 */
#include "ui/accessible_names.h"

#include <QWidget>
#include <array>
#include <utility>

#include "estimate/catalogue.h"
#include "ui/static_label.h"

namespace ui {

namespace {

using Name = std::pair<std::string_view, std::string_view>;

// From the captions beside the inputs, without their numbers; the buttons by their captions,
// "?" by what it opens.
constexpr std::array kFixedNames = {
    Name{"LengthEdit", "Длина"},
    Name{"WidthEdit", "Ширина"},
    Name{"StandardFrameRadio", "1200x500 мм."},
    Name{"ReinforcedFrameRadio", "600x500 мм."},
    Name{"BaseMaterialCombo", "Материал базового потолка"},
    Name{"DistanceCombo", "Расстояние до базового потолка"},
    Name{"InfoButton", "Справка"},
    Name{"CalculateButton", "Расчёт!"},
    Name{"ExitButton", "Выход"},
    Name{"AreaValue", "Площадь"},
    Name{"PerimeterValue", "Периметр"},
};

QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString rowName(const QLabel& nameLabel, std::string_view labelName) {
    const QString shown = nameLabel.text().trimmed();
    // The text is trimmed first, so " - " or blanks alone also give the fallback name.
    if (shown.isEmpty() || shown == QLatin1String("-")) return fromUtf8(rowFallbackName(labelName));
    return shown;
}

}  // namespace

std::string_view accessibleName(std::string_view controlName) {
    for (const auto& [control, name] : kFixedNames) {
        if (control == controlName) return name;
    }
    return {};
}

std::string_view rowFallbackName(std::string_view nameLabel) {
    for (std::size_t i = 0; i < estimate::kCatalogue.size(); ++i) {
        // The index found here also picks the placeholder, so both must count the catalogue in the
        // same order.
        if (estimate::kCatalogue[i].nameLabel == nameLabel) return estimate::placeholderName(i);
    }
    return {};
}

void nameControls(const std::function<QWidget*(std::string_view)>& widget) {
    for (const auto& [control, name] : kFixedNames) {
        if (QWidget* w = widget(control)) w->setAccessibleName(fromUtf8(name));
    }
    for (const estimate::Material& row : estimate::catalogue()) {
        auto* nameLabel = dynamic_cast<StaticLabel*>(widget(row.nameLabel));
        QWidget* quantity = widget(row.quantityLabel);
        QWidget* norm = widget(row.normField);
        // A row lacking any one of the three is skipped whole.
        if (!nameLabel || !quantity || !norm) continue;
        // Captured by value because the label keeps this callback after the loop's variables are
        // gone; the three widgets must outlive its last call.
        auto follow = [nameLabel, quantity, norm, labelName = row.nameLabel] {
            const QString name = rowName(*nameLabel, labelName);
            quantity->setAccessibleName(name);
            norm->setAccessibleName(fromUtf8(kNormNamePrefix) + name);
        };
        follow();
        nameLabel->setTextObserver(follow);
    }
}

}  // namespace ui
