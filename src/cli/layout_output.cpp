/*
 * Turns a computed layout into the tool's output: a text table, CSV columns or a JSON object, set
 * beside the norm quantities of the form's snapshot. layoutOfForm gives either a layout or the
 * reason for refusing the room, and writeResult picks the form of output, with a null layout
 * meaning the norm figures alone. Rows of the snapshot, layout counts and material keys are
 * matched by index, so all three must keep one order. JSON is put together by hand, each helper
 * returning a complete value or adding a member with its leading comma.
 */
#include "cli/layout_output.h"

#include <cstdio>
#include <ostream>

#include "calculator/texts.h"
#include "cli/columns.h"
#include "cli/run.h"
#include "layout/form_reading.h"
#include "layout/list_tables.h"
#include "layout/lists.h"
#include "scheme/cp1251.h"

namespace cli {

namespace {

constexpr std::string_view kLayoutHeader = "По раскладке";

std::string_view sideWord(layout::Side side) { return side == layout::Side::Length ? "length" : "width"; }

// The text is what the user typed, already in UTF-8, and is quoted where it may be no number at
// all.
std::string problemLine(const layout::RoomError& e, const std::string& text) {
    const std::string side(sideWord(e.side));
    switch (e.problem) {
    case layout::RoomProblem::Empty: return "the " + side + " is empty";
    case layout::RoomProblem::NotANumber: return "the " + side + " \"" + text + "\" is not a number";
    case layout::RoomProblem::NotPositive: return "the " + side + " " + text + " is not above zero";
    case layout::RoomProblem::TooSmall: return "the " + side + " " + text + " m is under 0.3 m";
    case layout::RoomProblem::TooLarge: return "the " + side + " " + text + " m is over 200 m";
    }
    return {};
}

// Exact decimal of value / scale, trailing zeros dropped: 49260 mm → "49.26" m.
std::string decimal(std::int64_t value, std::int64_t scale) {
    std::string text = std::to_string(value / scale);
    // Adding the scale keeps the zeros in front: 49005 by 1000 leaves 5, 1005 loses its first
    // digit and "005" remains, giving "49.005". This needs a value not below zero and a scale that
    // is a power of ten.
    std::string fraction = std::to_string(scale + value % scale).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // A whole number gets no point: 49000 by 1000 is "49".
    if (!fraction.empty()) text += "." + fraction;
    return text;
}

// Rounded to one decimal, and the zero is kept, unlike in decimal(): 12 gives "12.0".
std::string percent(double p) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", p);
    return buffer;
}

// Anything but AlongLength reads as along the width, so the layout must carry the direction
// settled on, not Auto; autoMains tells separately that it was chosen automatically.
bool alongLength(const layout::Layout& l) { return l.input.settings.mains == layout::MainsDirection::AlongLength; }

// An empty list gives "[]", so a main without joints still has valid JSON.
std::string intList(const std::vector<int>& values) {
    std::string out = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out += ", ";
        out += std::to_string(values[i]);
    }
    return out + "]";
}

// "setting_out": mains across from the start wall with their hangers and joints along; rows along.
std::string settingOutJson(const layout::Layout& l) {
    const layout::SettingOut so = layout::settingOut(l);
    std::string out = "{\"mains\": [";
    for (std::size_t i = 0; i < so.mains.size(); ++i) {
        const layout::MainSettingOut& m = so.mains[i];
        if (i) out += ", ";
        out += "{\"at\": " + std::to_string(m.at) + ", \"from\": " + std::to_string(m.from) +
               ", \"to\": " + std::to_string(m.to) + ", \"hangers\": " + intList(m.hangers) +
               ", \"joints\": " + intList(m.joints) + "}";
    }
    return out + "], \"rows\": " + intList(so.rows) + "}";
}

// "cut_list": the pieces of each bar and each sheet, numbered from 1 as the plan numbers them.
std::string cutListJson(const layout::Layout& l) {
    const layout::CutLists cut = layout::cutLists(l);
    // Shared by both profiles, which differ just in their list; each bar gives its number and the
    // lengths of its pieces in the order they are listed.
    auto bars = [](const std::vector<layout::BarCut>& list) {
        std::string out = "[";
        std::vector<int> lengths;
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The vector is reused from bar to bar; without the clearing, each bar would also list
            // the pieces of those before it.
            lengths.clear();
            for (const layout::BarPiece& p : list[i].pieces) lengths.push_back(p.length);
            if (i) out += ", ";
            out += "{\"bar\": " + std::to_string(list[i].bar + 1) + ", \"pieces\": " + intList(lengths) + "}";
        }
        return out + "]";
    };
    std::string out = "{\"main-profile\": " + bars(cut.mainProfile) + ", \"guide-profile\": " + bars(cut.guideProfile) +
                      ", \"sheet\": [";
    for (std::size_t i = 0; i < cut.sheets.size(); ++i) {
        if (i) out += ", ";
        // Stored sheet numbers count from 0, so sheet 0 is written as 1, as with the bars above.
        out += "{\"sheet\": " + std::to_string(cut.sheets[i].sheet + 1) + ", \"pieces\": [";
        for (std::size_t k = 0; k < cut.sheets[i].pieces.size(); ++k) {
            const layout::SheetCutPiece& p = cut.sheets[i].pieces[k];
            if (k) out += ", ";
            out += "{\"width\": " + std::to_string(p.width) + ", \"length\": " + std::to_string(p.length) + "}";
        }
        out += "]}";
    }
    return out + "]}";
}

}  // namespace

// Either the layout is set and the text empty, or the layout is missing and the text says why. The
// message is built from reading.error without a test, so readForm has to set it whenever it gives
// no input.
FormLayout layoutOfForm(const calculator::CalculatorForm& form, const LayoutOptions& options) {
    const layout::FormReading reading = layout::readForm(form, options.settings);
    if (!reading.input) {
        // The refused text comes from the form in code page 1251; the message goes out in UTF-8.
        return {std::nullopt, "the layout refuses the room: " +
                                  problemLine(*reading.error, scheme::cp1251ToUtf8(reading.refusedText))};
    }
    return {layout::computeLayout(*reading.input), {}};
}

// Builds the "layout" object that writeResult puts into the result. Sizes stay whole millimetres,
// while net amounts are turned into metres and square metres by decimal(), which avoids rounding:
// 7500000 mm² is written as 7.5.
std::string layoutJson(const layout::Layout& l) {
    const layout::Settings& s = l.input.settings;
    std::string out = "{\"length_mm\": " + std::to_string(l.input.room.length) +
                      ", \"width_mm\": " + std::to_string(l.input.room.width) + ", \"settings\": {\"mains\": \"" +
                      (alongLength(l) ? "along-length" : "along-width") +
                      "\", \"mains_chosen\": " + (l.autoMains ? "\"auto\"" : "\"given\"") +
                      ", \"bar\": " + std::to_string(s.barLength) +
                      ", \"hanger_spacing\": " + std::to_string(s.hangerSpacing) +
                      ", \"main_spacing\": " + std::to_string(l.mainSpacing) +
                      ", \"carrying_spacing\": " + std::to_string(l.carryingSpacing) + ", \"hangers\": \"" +
                      (l.springHangers ? "spring" : "direct") + "\", \"drop\": " + std::to_string(s.drop) +
                      "}, \"counts\": {";
    for (int i = 0; i < layout::kMaterialCount; ++i) {
        // The first key opens without a comma; the brace before it is already written.
        out += i ? ", \"" : "\"";
        out += std::string(layout::kMaterialKeys[static_cast<std::size_t>(i)]) +
               "\": " + std::to_string(l.counts[static_cast<std::size_t>(i)]);
    }
    out += "}";
    // Starts with a comma, since the counts always stand before it in the object.
    auto bars = [&](std::string_view key, const layout::BarUse& use) {
        out += ", \"" + std::string(key) + "\": {\"bars\": " + std::to_string(use.bars) +
               ", \"bar_length_mm\": " + std::to_string(use.barLength) + ", \"net_m\": " + decimal(use.net, 1000) +
               ", \"waste_percent\": " + percent(use.wastePercent) + "}";
    };
    bars("main-profile", l.mainProfile);
    bars("guide-profile", l.guideProfile);
    out += ", \"sheet\": {\"sheets\": " + std::to_string(l.sheets.sheets) +
           ", \"net_m2\": " + decimal(l.sheets.net, 1000000) +
           ", \"waste_percent\": " + percent(l.sheets.wastePercent) + "}";
    // Written even when no rods are needed, with a count of 0, so a reader finds the same keys for
    // every room; the text table leaves its line out instead.
    out += ", \"rods\": {\"length_mm\": " + std::to_string(l.rods.length) +
           ", \"count\": " + std::to_string(l.rods.count) + "}";
    out += ", \"setting_out\": " + settingOutJson(l);
    // The last brace closes the object opened at the start of this function.
    out += ", \"cut_list\": " + cutListJson(l) + "}";
    return out;
}

// Prints the norm quantity and the layout's count of each material side by side, then area and
// perimeter, then the layout's choices and the use of bars and sheets in words.
std::string formatLayoutTable(const calculator::Snapshot& s, const layout::Layout& l) {
    namespace t = calculator::texts;
    // Starting from the headings keeps a column at least as wide as its title when all its entries
    // are shorter. Widths are in characters, as padded() counts them; bytes would push Cyrillic
    // columns apart.
    std::size_t nameWidth = displayWidth(t::MaterialHeader), quantityWidth = displayWidth(t::QuantityHeader);
    for (const auto& row : s.rows) {
        nameWidth = std::max(nameWidth, displayWidth(row.name));
        quantityWidth = std::max(quantityWidth, displayWidth(row.quantity));
    }
    // The extra 1 leaves a blank after the longest entry; the last column needs no padding.
    std::string out = padded(t::MaterialHeader, nameWidth + 1) + padded(t::QuantityHeader, quantityWidth + 1) +
                      std::string(kLayoutHeader) + "\n";
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        out += padded(s.rows[i].name, nameWidth + 1) + padded(s.rows[i].quantity, quantityWidth + 1) +
               std::to_string(l.counts[i]) + "\n";
    }
    out += "\n";
    out += std::string(t::AreaCaption) + " " + s.area + " " + std::string(t::AreaUnit) + "\n";
    out += std::string(t::PerimeterCaption) + " " + s.perimeter + " " + std::string(t::PerimeterUnit) + "\n";
    out += "\n";
    const layout::Settings& set = l.input.settings;
    out += "Раскладка: профили ПП вдоль " + std::string(alongLength(l) ? "длины" : "ширины") +
           (l.autoMains ? " (выбрано автоматически)" : "") + " через " + std::to_string(l.mainSpacing) + " мм,\n";
    out += "ряды через " + std::to_string(l.carryingSpacing) + " мм, подвесы " +
           std::string(l.springHangers ? "пружинные" : "прямые") + " не реже " + std::to_string(set.hangerSpacing) +
           " мм, профили по " + std::to_string(set.barLength) + " мм.\n";
    auto bars = [&](std::string_view name, const layout::BarUse& use) {
        out += std::string(name) + ": " + std::to_string(use.bars) + " шт. по " + std::to_string(use.barLength) +
               " мм, в деле " + decimal(use.net, 1000) + " пог.м., отходы " + percent(use.wastePercent) + " %\n";
    };
    bars(t::MainProfile, l.mainProfile);
    bars(t::GuideProfile, l.guideProfile);
    out += "Листы: " + std::to_string(l.sheets.sheets) + " шт., в деле " + decimal(l.sheets.net, 1000000) +
           " кв.м., отходы " + percent(l.sheets.wastePercent) + " %\n";
    if (l.rods.count > 0)
        out += "Тяги подвесов: " + std::to_string(l.rods.count) + " шт. по " + std::to_string(l.rods.length) + " мм\n";
    return out;
}

// Five columns without a layout, nine with one. The layout columns are appended after the norm
// ones, so a reader that takes the first five by position works with both.
std::string formatCsv(const calculator::Snapshot& s, const layout::Layout* l) {
    std::string out = "key,name,norm,unit,quantity";
    if (l) out += ",layout,layout_net,layout_net_unit,layout_waste_percent";
    out += "\n";
    // One cell at a time: GCC 12 warns falsely on long chains of string additions here.
    auto cell = [&out](std::string_view text) {
        out += ',';
        out += text;
    };
    for (std::size_t i = 0; i < s.rows.size(); ++i) {
        const auto& row = s.rows[i];
        out += layout::kMaterialKeys[i];
        const std::string name(calculator::exportName(row.name));
        // Texts of the snapshot go through csvField, as a comma inside one would otherwise split
        // the cell.
        for (const std::string* text : {&name, &row.norm, &row.unit, &row.quantity}) cell(layout::csvField(*text));
        if (l) {
            cell(std::to_string(l->counts[i]));
            // Net amount and waste exist for sheets and the two profiles; the sheet is measured in
            // square metres, the profiles in running metres.
            if (i == layout::Sheet) {
                cell(decimal(l->sheets.net, 1000000));
                cell("кв.м");
                cell(percent(l->sheets.wastePercent));
            } else if (i == layout::MainProfile || i == layout::GuideProfile) {
                const layout::BarUse& use = i == layout::MainProfile ? l->mainProfile : l->guideProfile;
                cell(decimal(use.net, 1000));
                cell("пог.м");
                cell(percent(use.wastePercent));
            } else {
                // Three empty cells stand for net, unit and waste, so that the row still has nine
                // columns like the heading.
                out += ",,,";
            }
        }
        out += "\n";
    }
    return out;
}

// A null layout gives the plain norm output in each format.
void writeResult(const calculator::Snapshot& s, const layout::Layout* l, Format format, std::ostream& out) {
    switch (format) {
    case Format::Table: out << (l ? formatLayoutTable(s, *l) : formatTable(s)); break;
    case Format::Csv: out << formatCsv(s, l); break;
    case Format::Json: {
        std::string json = formatJson(s);
        // Goes in before the last closing brace, which makes "layout" the final member of the
        // outer object and keeps whatever follows the brace. This relies on formatJson ending with
        // that object and on the object having members already, since the inserted text begins
        // with a comma.
        if (l) json.insert(json.rfind('}'), ", \"layout\": " + layoutJson(*l));
        out << json;
        break;
    }
    }
}

}  // namespace cli
