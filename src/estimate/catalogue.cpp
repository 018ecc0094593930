/*
 * Looks up rows of kCatalogue, by key or by position, and gives the names a material goes by. The
 * index parameters are positions in that table and are not checked, so a caller must keep them
 * below its size.
 */
#include "estimate/catalogue.h"

#include "calculator/control_table.h"
#include "calculator/texts.h"
#include "estimate/texts.h"

namespace estimate {

namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<layout::Material> materialOfKey(std::string_view key) {
    for (const Material& m : kCatalogue) {
        if (m.key == key) return m.count;
    }
    return std::nullopt;
}

std::string_view placeholderName(std::size_t index) {
    // Chosen by the count, not the index, so reordering the table cannot attach a placeholder to
    // the wrong row.
    switch (kCatalogue[index].count) {
    case layout::HangerPiece: return texts::HangerPlaceholder;
    case layout::Anchor: return texts::AnchorPlaceholder;
    default: return {};
    }
}

std::string_view materialName(std::size_t index) {
    const std::string_view placeholder = placeholderName(index);
    if (!placeholder.empty()) return placeholder;
    const calculator::ControlRow* control = calculator::findControl(kCatalogue[index].nameLabel);
    // A label that findControl does not know falls back to the row's key.
    return control ? withoutTrailingBlanks(control->text) : kCatalogue[index].key;
}

std::vector<std::string_view> materialNames(std::size_t index) {
    namespace t = calculator::texts;
    std::vector<std::string_view> names{materialName(index)};
    switch (kCatalogue[index].count) {
    // The two specific names follow the general word already in the list.
    case layout::HangerPiece: names.insert(names.end(), {t::DirectHanger, t::SpringHanger}); break;
    case layout::Anchor: names.insert(names.end(), {t::ConcreteAnchor, t::WoodAnchor}); break;
    default: break;
    }
    return names;
}

}  // namespace estimate
