// The job's text, JSON and CSV: each room through the one-room writers, then the totals as an
// estimate of their own (its rows the job's sums, its layout the job's packing), so that the
// totals come out in the very same formats.

#include <set>

#include "calculator/texts.h"
#include "estimate/format.h"
#include "estimate/job_print.h"
#include "estimate/refusal.h"
#include "estimate/room.h"
#include "estimate/texts.h"
#include "estimate/writers.h"
#include "layout/list_tables.h"
#include "layout/outline.h"
#include "layout/rules.h"

namespace estimate {

namespace {

bool counted(const RoomEstimate& room) { return !room.outline.refused() && !refused(room.estimate); }

std::string roomName(const RoomEstimate& room, std::size_t index) {
    return room.input.name.empty() ? "Помещение " + std::to_string(index + 1) : room.input.name;
}

// Why a room is left out, in Russian: the outline's reason, else the calculation's.
std::string refusedSentence(const RoomEstimate& room) {
    if (room.outline.refused()) return outlineRefusalSentence(room.outline);
    return room.estimate.refusal ? refusalSentence(*room.estimate.refusal) : std::string();
}

// One of several rooms' bar packings as a single use: bars and net summed, the waste of them all.
layout::BarUse summed(const std::vector<layout::BarUse>& uses) {
    if (uses.size() == 1) return uses.front();
    layout::BarUse all;
    std::int64_t bought = 0;
    for (const layout::BarUse& use : uses) {
        all.bars += use.bars;
        all.net += use.net;
        bought += std::int64_t(use.bars) * use.barLength;
    }
    all.wastePercent = bought > 0 ? 100.0 * double(bought - all.net) / double(bought) : 0.0;
    return all;
}

struct Totals {
    Estimate estimate;
    std::int64_t area = 0, perimeter = 0;  // mm², mm over the rooms counted
    int rooms = 0;
};

// The job's totals as an estimate: rows named as the rooms name them, the sums as quantities,
// and a layout holding the job's counts and packings (no parts: the rooms keep those).
Totals totalsOf(const JobEstimate& job) {
    Totals t;
    Estimate& e = t.estimate;
    e.date = job.date;
    e.prices = job.prices;
    e.buyFrom = job.buyFrom;
    std::array<std::set<std::string>, layout::kMaterialCount> names, norms;
    bool anyLayout = false;
    std::int64_t sheetNet = 0;
    const JobSize size = jobSize(job);
    t.rooms = size.rooms;
    t.area = size.area;
    t.perimeter = size.perimeter;
    for (const RoomEstimate& room : job.rooms) {
        if (!counted(room)) continue;
        for (std::size_t i = 0; i < names.size(); ++i) {
            names[i].insert(room.estimate.rows[i].name);
            norms[i].insert(room.estimate.rows[i].norm + '\n' + room.estimate.rows[i].unit);
        }
        if (room.estimate.layout) {
            anyLayout = true;
            sheetNet += room.estimate.layout->sheets.net;
        }
    }
    e.area = squareMetres(t.area);
    e.perimeter = metres(t.perimeter);
    if (anyLayout && job.total[0].byLayout) {
        layout::Layout& l = e.layout.emplace();
        for (std::size_t i = 0; i < job.total.size(); ++i) {
            l.counts[static_cast<std::size_t>(kCatalogue[i].count)] = job.total[i].byLayout.value_or(0);
        }
        l.mainProfile = summed(job.mainProfile);
        l.guideProfile = summed(job.guideProfile);
        l.sheets.sheets = static_cast<int>(job.total[0].byLayout.value_or(0));
        l.sheets.net = sheetNet;
        const std::int64_t bought =
            std::int64_t(l.sheets.sheets) * layout::rules::kSheetLength * layout::rules::kSheetWidth;
        l.sheets.wastePercent = bought > 0 ? 100.0 * double(bought - sheetNet) / double(bought) : 0.0;
    }
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        Row& row = e.rows[i];
        const TotalRow& total = job.total[i];
        // Rooms naming a row differently (a wood and a concrete base) share the row under both names.
        for (const std::string& name : names[i]) {
            if (!row.name.empty()) row.name += " / ";
            row.name += std::string(exportName(name));
        }
        if (row.name.empty()) row.name = std::string(kCatalogue[i].key);
        // The norm where every room has the same (the frame's set, untouched), else none.
        if (norms[i].size() == 1) {
            const std::string& both = *norms[i].begin();
            row.norm = both.substr(0, both.find('\n'));
            row.unit = both.substr(both.find('\n') + 1);
        }
        row.byNorm = total.byNorm;
        row.quantity = total.byNorm ? std::to_string(*total.byNorm) : std::string();
        row.normBar = kCatalogue[i].measure == Measure::ProfileBars ? kNormBarLength : 0;
        // Bars of different lengths make no one count to buy: that profile is bought by its norm.
        if (e.layout && (kCatalogue[i].measure != Measure::ProfileBars || total.layoutBar > 0)) {
            row.byLayout = total.byLayout;
            row.layoutBar = total.layoutBar;
        }
    }
    return t;
}

std::string pieces(int rooms) { return std::to_string(rooms); }

// The job's bars per length where its rooms use more than one.
std::string barLines(const std::vector<layout::BarUse>& uses, std::string_view name) {
    std::string out;
    for (const layout::BarUse& use : uses) {
        out += fill(texts::BarsLine, {std::string(name), std::to_string(use.bars), std::to_string(use.barLength),
                                      metres(use.net), percent(use.wastePercent)}) +
               "\n";
    }
    return out;
}

}  // namespace

JobSize jobSize(const JobEstimate& job) {
    JobSize size;
    for (const RoomEstimate& room : job.rooms) {
        if (!counted(room)) continue;
        ++size.rooms;
        if (!room.outline.outline.empty()) {
            size.area += layout::area(room.outline.outline);
            size.perimeter += layout::perimeter(room.outline.outline);
        }
    }
    return size;
}

std::string leftOut(const JobEstimate& job) {
    std::string names;
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        if (counted(job.rooms[i])) continue;
        if (!names.empty()) names += ", ";
        names += roomName(job.rooms[i], i);
    }
    return names;
}

std::string jobTextTable(const JobEstimate& job, bool withLayout) {
    std::string out;
    if (!job.name.empty()) out += fill(texts::JobHeading, {job.name, dateText(job.date)}) + "\n\n";
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const RoomEstimate& room = job.rooms[i];
        if (!counted(room)) {
            out += fill(texts::RoomRefused, {roomName(room, i), refusedSentence(room)}) + "\n\n";
            continue;
        }
        out += fill(texts::RoomHeading, {roomName(room, i), room.estimate.area, room.estimate.perimeter}) + "\n";
        if (room.input.shape != Shape::Rectangle)
            out += fill(texts::RoomCorners, {layout::cornersText(room.outline.outline)}) + "\n";
        out += roomText(room.estimate, withLayout) + "\n";
    }
    const Totals t = totalsOf(job);
    out += fill(texts::JobTotalHeading, {pieces(t.rooms), t.estimate.area, t.estimate.perimeter}) + "\n";
    out += materialsTable(t.estimate, withLayout);
    if (withLayout && t.estimate.layout) {
        out += "\n";
        out += barLines(job.mainProfile, calculator::texts::MainProfile);
        out += barLines(job.guideProfile, calculator::texts::GuideProfile);
        out += sheetsLine(*t.estimate.layout, true) + "\n";
    }
    if (const std::string names = leftOut(job); !names.empty()) {
        // One piece at a time: GCC 12 warns falsely on a chain of string additions here.
        out += '\n';
        out += fill(texts::JobRoomsLeftOut, {names});
        out += '\n';
    }
    if (t.rooms > 0) out += purchaseText(t.estimate, shownPurchase(t.estimate, withLayout));
    return out;
}

std::string jobJson(const JobEstimate& job, bool withLayout) {
    std::string out =
        "{\"name\": " + jsonQuoted(job.name) + ", \"date\": " + jsonQuoted(dateText(job.date)) + ", \"rooms\": [";
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const RoomEstimate& room = job.rooms[i];
        if (i) out += ", ";
        out += "{\"name\": " + jsonQuoted(roomName(room, i));
        if (!room.outline.outline.empty())
            out += ", \"corners\": " + jsonQuoted(layout::cornersText(room.outline.outline));
        if (!counted(room)) {
            std::string line = outlineRefusalLine(room.outline);
            if (line.empty() && room.outline.sideError)
                line = refusalLine(*room.outline.sideError, room.outline.refusedText);
            if (line.empty() && room.estimate.refusal)
                line = refusalLine(*room.estimate.refusal, room.estimate.refusedText);
            out += ", \"refused\": " + jsonQuoted(line) + "}";
            continue;
        }
        // The one-room object as the tool writes it, its name and corners in front.
        std::string one = json(room.estimate, withLayout);
        while (!one.empty() && (one.back() == '\n' || one.back() == '}')) {
            const bool brace = one.back() == '}';
            one.pop_back();
            if (brace) break;
        }
        out += ", " + one.substr(1) + "}";
    }
    out += "], \"total\": [";
    const Totals t = totalsOf(job);
    const Purchase p = shownPurchase(t.estimate, withLayout);
    auto number = [](const std::optional<std::int64_t>& n) { return n ? std::to_string(*n) : std::string("null"); };
    for (std::size_t i = 0; i < job.total.size(); ++i) {
        const TotalRow& total = job.total[i];
        const bool bars = kCatalogue[i].measure == Measure::ProfileBars;
        if (i) out += ", ";
        out += "{\"key\": " + jsonQuoted(kCatalogue[i].key) + ", \"name\": " + jsonQuoted(t.estimate.rows[i].name) +
               ", \"norm_quantity\": " + number(total.byNorm) +
               ", \"layout_quantity\": " + number(withLayout ? total.byLayout : std::nullopt);
        if (bars) {
            out += ", \"layout_bar_mm\": " +
                   (withLayout && total.layoutBar > 0 ? std::to_string(total.layoutBar) : std::string("null"));
            if (withLayout) {
                const auto& uses = kCatalogue[i].count == layout::MainProfile ? job.mainProfile : job.guideProfile;
                out += ", \"layout_bars\": [";
                for (std::size_t k = 0; k < uses.size(); ++k) {
                    if (k) out += ", ";
                    out += "{\"bar_mm\": " + std::to_string(uses[k].barLength) +
                           ", \"bars\": " + std::to_string(uses[k].bars) + ", \"net_m\": " + metres(uses[k].net) +
                           ", \"waste_percent\": " + percent(uses[k].wastePercent) + "}";
                }
                out += "]";
            }
        }
        if (p.available) out += purchaseJsonFields(i, p.rows[i], job.prices.entries[i]);
        out += "}";
    }
    out += "], \"area\": " + jsonQuoted(t.estimate.area) + ", \"perimeter\": " + jsonQuoted(t.estimate.perimeter);
    if (p.available) {
        bool fromLayout = false;
        for (const PurchaseRow& row : p.rows) fromLayout = fromLayout || row.fromLayout;
        out += ", \"buy_from\": \"" + std::string(fromLayout ? "layout" : "norm") + "\", \"total_cost\": \"" +
               plainMoney(p.total) + "\", \"unpriced\": " + std::to_string(p.unpriced);
        // A room's total_cost is the room bought alone: the job buys packs and bars once, so its
        // total is less than the rooms' sum. Said beside the money, for whoever adds them up.
        if (roomsMoneyApart(job)) out += ", \"rooms_cost_note\": " + jsonQuoted(texts::JobRoomMoneyNote);
    }
    out += "}\n";
    return out;
}

std::string jobCsv(const JobEstimate& job, bool withLayout) {
    // The one CSV with the room in front: a spreadsheet filters or sums by that column, and the
    // rows of "Итого по объекту" are the job's (the bars packed over every room, bought once).
    std::string out;
    auto withRoom = [&out](std::string_view room, const std::string& csvText, bool header) {
        std::size_t start = 0;
        bool first = true;
        while (start < csvText.size()) {
            std::size_t end = csvText.find("\r\n", start);
            if (end == std::string::npos) end = csvText.size();
            if (!first || header) {
                out += first ? std::string("room") : layout::csvField(room);
                out += ',';
                out.append(csvText, start, end - start);
                out += "\r\n";
            }
            first = false;
            start = end + 2;
        }
    };
    bool header = true;
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const RoomEstimate& room = job.rooms[i];
        if (!counted(room)) continue;
        withRoom(roomName(room, i), csv(room.estimate, withLayout), header);
        header = false;
    }
    const Totals t = totalsOf(job);
    withRoom(texts::JobTotalRoom, csv(t.estimate, withLayout), header);
    return out;
}

// ---- the printed estimate ----------------------------------------------------------------------

namespace {

std::string printHeading(const RoomEstimate& room, std::size_t index) {
    const std::string n = std::to_string(index + 1);
    return room.input.name.empty() ? fill(texts::JobRoomUnnamed, {n}) : fill(texts::JobRoomHeading, {n, room.input.name});
}

std::string chosen(std::string_view name) {
    return name == texts::Dash ? std::string(name) : lowerFirst(std::string(name));
}

bool anyPriced(const Purchase& p) {
    for (const PurchaseRow& row : p.rows)
        if (row.cost) return true;
    return false;
}

// The ten materials by norm and by layout, what to buy and what it costs, and the total row.
void printTable(PrintSection& s, const Estimate& e, const Purchase& p) {
    for (std::size_t i = 0; i < e.rows.size(); ++i) {
        const Row& r = e.rows[i];
        std::string name = r.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        s.rows.push_back({name, r.norm, r.unit, normCell(r), r.byLayout ? layoutCell(r) : std::string(texts::Dash),
                          differenceCell(r), buyCell(i, p.rows[i], e.prices.entries[i]), priceCell(e.prices.entries[i]),
                          costCell(p.rows[i])});
    }
    if (!p.available) return;
    s.hasTotal = true;
    s.total = {std::string(texts::TotalName), {}, {}, {}, {}, {},
               p.unpriced > 0 ? fill(texts::UnpricedCell, {std::to_string(p.unpriced)}) : std::string(), {},
               anyPriced(p) ? russianMoney(p.total) : std::string(texts::Dash)};
}

// Under a table: the warnings, then the layout's lines or why there is no layout.
void printSummary(PrintSection& s, const Estimate& e) {
    for (const Warning w : e.warnings) s.warnings.emplace_back(warningSentence(w));
    if (e.layout) {
        for (std::string line : {layoutLine(*e.layout), mainProfileLine(*e.layout), guideProfileLine(*e.layout),
                                 sheetsLine(*e.layout), rodsLine(*e.layout)})
            if (!line.empty()) s.lines.push_back(std::move(line));
    } else {
        s.lines.push_back(std::string(texts::NoLayout) + (e.refusal ? lowerFirst(refusalSentence(*e.refusal)) : ""));
    }
}

std::vector<std::string> choiceFacts(const Estimate& e) {
    return {fill(texts::AreaAndPerimeter, {e.area, e.perimeter}),
            fill(texts::FrameCell, {std::string(frameName(e.input.frame))}),
            fill(texts::BaseAndDistance, {chosen(baseName(e.input.base)), chosen(distanceName(e.input.distance))})};
}

std::string barsLine(const layout::BarUse& use, std::string_view name) {
    return fill(texts::BarsLine, {std::string(name), std::to_string(use.bars), std::to_string(use.barLength),
                                  metres(use.net), percent(use.wastePercent)});
}

}  // namespace

bool roomsMoneyApart(const JobEstimate& job) {
    // The rooms' sums do not add up to the job's where packs, bars and sheets are bought once.
    const Totals t = totalsOf(job);
    const Purchase totalPurchase = shownPurchase(t.estimate, true);
    Money roomsSum;
    for (const RoomEstimate& room : job.rooms)
        if (counted(room)) roomsSum.kopecks += purchase(room.estimate).total.kopecks;
    return t.rooms > 1 && anyPriced(totalPurchase) && roomsSum != totalPurchase.total;
}

JobPrint jobPrint(const JobEstimate& job) {
    JobPrint out;
    out.date = dateText(job.date);
    out.title = std::string(texts::EstimateTitle);
    if (!job.name.empty()) out.title += std::string(texts::JobNameSeparator) + job.name;
    out.headers = {std::string(texts::MaterialColumn), std::string(texts::NormColumn), std::string(texts::UnitColumn),
                   std::string(texts::ByNormColumn),   std::string(texts::ByLayoutColumn),
                   std::string(texts::DifferenceColumn), std::string(texts::BuyColumn),
                   std::string(texts::PriceColumn),    std::string(texts::CostColumn)};
    // A job of one rectangular room and no names prints exactly as the one-room estimate.
    out.single = job.rooms.size() == 1 && job.name.empty() && job.rooms.front().input.name.empty() &&
                 job.rooms.front().input.shape == Shape::Rectangle;
    if (out.single) {
        const Estimate& e = job.rooms.front().estimate;
        PrintSection s;
        s.room = 0;
        if (refused(e)) {
            s.refusal = std::string(texts::EstimateNotMade) + lowerFirst(refusalSentence(*e.refusal));
        } else {
            s.facts = choiceFacts(e);
            s.facts.insert(s.facts.begin(), fill(texts::Sides, {e.input.length, e.input.width}));
            printTable(s, e, purchase(e));
            printSummary(s, e);
            s.notes.emplace_back(texts::NormVersusLayoutNote);
        }
        out.sections.push_back(std::move(s));
        return out;
    }
    const Totals t = totalsOf(job);
    const Purchase totalPurchase = shownPurchase(t.estimate, true);
    const bool notSummed = roomsMoneyApart(job);
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const RoomEstimate& room = job.rooms[i];
        PrintSection s;
        s.room = int(i);
        s.heading = printHeading(room, i);
        if (!counted(room)) {
            s.refusal = std::string(texts::EstimateNotMade) +
                        lowerFirst(room.outline.refused() ? outlineRefusalSentence(room.outline)
                                                          : refusalSentence(*room.estimate.refusal));
            out.sections.push_back(std::move(s));
            continue;
        }
        const Estimate& e = room.estimate;
        s.planHeading = s.heading + std::string(texts::PlanPageHeading);
        const layout::Outline& outline = room.outline.outline;
        if (room.input.shape == Shape::Rectangle || outline.empty()) {
            s.facts.push_back(fill(texts::Sides, {e.input.length, e.input.width}));
        } else {
            const layout::Rect b = layout::bounds(outline);
            s.facts.push_back(fill(texts::JobOutlineFacts,
                                   {std::to_string(outline.size()), metres(b.x1 - b.x0), metres(b.y1 - b.y0)}));
        }
        for (std::string& fact : choiceFacts(e)) s.facts.push_back(std::move(fact));
        const Purchase p = purchase(e);
        printTable(s, e, p);
        if (notSummed && p.available) s.moneyNotes.emplace_back(texts::JobRoomMoneyNote);
        printSummary(s, e);
        out.sections.push_back(std::move(s));
    }
    // A job of one room: its section holds its totals and its purchase already.
    if (job.rooms.size() == 1) return out;
    PrintSection s;
    s.heading = std::string(texts::JobTotalsHeading);
    s.facts.push_back(fill(texts::JobTotalsFacts, {pieces(t.rooms), t.estimate.area, t.estimate.perimeter}));
    std::string names;
    for (std::size_t i = 0; i < job.rooms.size(); ++i)
        if (!counted(job.rooms[i])) names += (names.empty() ? "" : ", ") + printHeading(job.rooms[i], i);
    if (!names.empty()) s.warnings.push_back(fill(texts::JobRoomsLeftOut, {names}));
    if (t.rooms == 0) {
        s.refusal = std::string(texts::JobNothingToEstimate);
        out.sections.push_back(std::move(s));
        return out;
    }
    printTable(s, t.estimate, totalPurchase);
    // The bars packed over the whole job, per length.
    for (const layout::BarUse& use : job.mainProfile) s.lines.push_back(barsLine(use, calculator::texts::MainProfile));
    for (const layout::BarUse& use : job.guideProfile) s.lines.push_back(barsLine(use, calculator::texts::GuideProfile));
    if (!job.mainProfile.empty() || !job.guideProfile.empty()) s.notes.emplace_back(texts::JobBarsNote);
    s.notes.emplace_back(texts::NormVersusLayoutNote);
    // The desktop's note on where the setting-out lists went names its plan window; the page has
    // neither the window nor the lists, so its print leaves that note out.
    out.sections.push_back(std::move(s));
    return out;
}

}  // namespace estimate
