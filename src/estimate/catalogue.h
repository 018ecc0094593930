#pragma once
// The ten materials of the ceiling, in the window's row order: one table that the window's
// rows, the command-line tool's --norm names, the estimate's rows and the CSV/JSON keys are all
// read from, so no second list can fall out of step with it.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "layout/layout.h"
#include "layout/rules.h"

namespace estimate {

// What the layout's count of a material counts, and so how its by-layout quantity compares.
enum class Measure {
    Pieces,       // one each
    ProfileBars,  // whole bars of a profile; the net length is in metres
    Sheets,       // whole sheets; the net area is in square metres
};

struct Material {
    std::string_view key;  // --norm FIELD, the JSON "key", the CSV "key"
    // The form's elements of its row.
    std::string_view nameLabel, quantityLabel, normField, unitLabel;
    layout::Material count;  // which of the layout's counts
    Measure measure;
};

// clang-format off
inline constexpr std::array<Material, layout::kMaterialCount> kCatalogue = {{
    {"sheet",         "SheetName",        "SheetQty",        "SheetNorm",        "SheetUnit",        layout::Sheet,          Measure::Sheets},
    {"main-profile",  "MainProfileName",  "MainProfileQty",  "MainProfileNorm",  "MainProfileUnit",  layout::MainProfile,    Measure::ProfileBars},
    {"guide-profile", "GuideProfileName", "GuideProfileQty", "GuideProfileNorm", "GuideProfileUnit", layout::GuideProfile,   Measure::ProfileBars},
    {"extension",     "ExtensionName",    "ExtensionQty",    "ExtensionNorm",    "ExtensionUnit",    layout::Extension,      Measure::Pieces},
    {"connector",     "ConnectorName",    "ConnectorQty",    "ConnectorNorm",    "ConnectorUnit",    layout::ConnectorPiece, Measure::Pieces},
    {"hanger",        "HangerName",       "HangerQty",       "HangerNorm",       "HangerUnit",       layout::HangerPiece,    Measure::Pieces},
    {"screw25",       "Screw25Name",      "Screw25Qty",      "Screw25Norm",      "Screw25Unit",      layout::Screw25,        Measure::Pieces},
    {"screw9",        "Screw9Name",       "Screw9Qty",       "Screw9Norm",       "Screw9Unit",       layout::Screw9,         Measure::Pieces},
    {"anchor",        "AnchorName",       "AnchorQty",       "AnchorNorm",       "AnchorUnit",       layout::Anchor,         Measure::Pieces},
    {"dowel-nail",    "DowelNailName",    "DowelNailQty",    "DowelNailNorm",    "DowelNailUnit",    layout::DowelNail,      Measure::Pieces},
}};
// clang-format on

inline std::span<const Material> catalogue() { return kCatalogue; }

// The material of a key ("main-profile"); nothing for an unknown one.
std::optional<layout::Material> materialOfKey(std::string_view key);

// The material at index as the window's and the page's price lists name it: its row's name as the
// form shows it at start, or, for the rows the form names only after a choice (the hanger and the
// anchor), the general word of placeholderName.
std::string_view materialName(std::size_t index);
// "Подвес", "Анкер" for those two rows; empty for the others.
std::string_view placeholderName(std::size_t index);
// Every name the form can give the material at index (materialName first): a price file may name
// it by any of them.
std::vector<std::string_view> materialNames(std::size_t index);

// The norm counts profiles in bars of this length (its unit is pieces per m² or per metre).
inline constexpr int kNormBarLength = layout::rules::kDefaultBarLength;

}  // namespace estimate
