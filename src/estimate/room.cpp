/*
 * Takes a project's rooms from typed text to a priced and totalled job. For each room, readOutline
 * gives the corners or a refusal, normsOf runs a calculator form in memory for the amounts by
 * norm, and makeEstimate joins these with the layout. A refused room stays in the job with its
 * reason but is left out of the totals. Prices are then handed to the rooms, and totalUp packs the
 * profiles of all rooms together before it fills the total rows. The two outlineRefusal functions
 * word what readOutline found and depend on which of its fields are set.
 */
#include "estimate/room.h"

#include <algorithm>
#include <map>

#include "calculator/calculator_form.h"
#include "estimate/catalogue.h"
#include "estimate/format.h"
#include "estimate/outline_entry.h"
#include "estimate/press_check.h"
#include "estimate/refusal.h"
#include "estimate/texts.h"
#include "layout/bar_packing.h"
#include "scheme/cp1251.h"
#include "scheme/extended.h"
#include "scheme/hub_element.h"
#include "scheme/memory_services.h"
#include "scheme/pasted_number.h"

namespace estimate {

namespace {

// A text as its field takes it in a paste (code page 1251): "2,5" is read as 2.5.
std::string fieldText(const std::string& utf8) { return scheme::pastedNumberText(scheme::utf8ToCp1251(utf8)); }

// A wall's length text read as a side is, its refusal said in the outline's terms where it has them.
bool readWalls(const RoomInput& room, std::vector<layout::WallEntry>& walls, RoomOutline& out) {
    // Stops at the first refused wall, so out describes one fault and walls holds just the entries
    // before it.
    for (std::size_t i = 0; i < room.walls.size(); ++i) {
        const WallText& wall = room.walls[i];
        const layout::SideReading side = layout::readSide(fieldText(wall.length));
        if (side.problem) {
            out.wall = static_cast<int>(i);
            out.refusedText = wall.length;
            // These two have outline codes that carry the measured length: a third wall of "0,25"
            // gives WallTooShort with wall 2 and length 250. The other problems have no usable
            // length and stay a sideError, with out.wall telling which wall it was.
            if (*side.problem == layout::RoomProblem::TooSmall) {
                out.error = layout::OutlineError{layout::OutlineProblem::WallTooShort, out.wall};
                out.error->length = side.millimetres;
            } else if (*side.problem == layout::RoomProblem::TooLarge) {
                out.error = layout::OutlineError{layout::OutlineProblem::WallTooLong, out.wall};
                out.error->length = side.millimetres;
            } else {
                out.sideError = layout::RoomError{layout::Side::Length, *side.problem};
            }
            return false;
        }
        walls.push_back({side.millimetres, wall.turn});
    }
    return true;
}

// The calculator of one room: its own controls in memory, as the command-line tool runs it.
struct RoomForm {
    // Members are constructed in the order they are declared and destroyed in reverse. The
    // services must stand before platform, which is built from them, and platform before form.
    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    calculator::Platform platform{sounds, boxes, loop, hints, {}};
    calculator::CalculatorForm form{platform};

    RoomForm() {
        // Whatever start leaves in the queue is run here, so that start-up work cannot come after
        // the room's choices and undo them.
        form.start();
        loop.runPending();
    }
    // A text goes in as a paste does, so "4,2" reads as 4.2; false where the field keeps its old text.
    bool paste(std::string_view field, const std::string& utf8) {
        auto& control = form.edit(field).memoryControl();
        const std::string typed = fieldText(utf8);
        // Without the selection the paste would go in beside the old text instead of replacing it.
        control.selectAll();
        control.paste(typed);
        loop.runPending();
        // Compared in code page 1251, as the control holds it, and after the comma has become a
        // point. Comparing with utf8 would report a refusal for every "4,2".
        return control.text() == typed;
    }
};

// The choices as a user makes them after start-up: the frame clicked (its norm set), the lists
// picked where they name something (an untouched list, as in a fresh window, names nothing),
// then the norms typed over the set.
void choose(RoomForm& f, const RoomInput& room) {
    // The frame goes first because its click sets the norms; clicked after the loop below, it
    // would overwrite the norms typed by the user.
    f.form.radio(room.job.frame == layout::Frame::Reinforced ? "ReinforcedFrameRadio" : "StandardFrameRadio")
        .memoryControl()
        .click();
    f.loop.runPending();
    if (room.job.base != layout::BaseCeiling::None) {
        // The enumerator's number is used as the place in the list, so the enum and the list's
        // items must keep the same order. The same holds for the distance below.
        f.form.combo("BaseMaterialCombo").memoryControl().choose(static_cast<int>(room.job.base));
        f.loop.runPending();
    }
    if (room.job.distance != layout::Distance::None) {
        f.form.combo("DistanceCombo").memoryControl().choose(static_cast<int>(room.job.distance));
        f.loop.runPending();
    }
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        // A norm without a value is skipped and keeps what the frame's click set.
        if (room.norms[i]) f.paste(kCatalogue[i].normField, *room.norms[i]);
    }
}

// Sends a number straight into a hub's first input, for figures that no text field of the form can
// supply.
void fire(calculator::CalculatorForm& form, std::string_view hub, double value) {
    scheme::Value v = scheme::Value::makeReal(value);
    form.get<scheme::HubElement>(hub).input(scheme::Op::In, v, 0);
}

// Inserts are cut from the main profile too, so they count among its pieces.
std::vector<int> pieceLengths(const layout::Layout& l, bool mainProfile) {
    std::vector<int> lengths;
    if (mainProfile) {
        for (const layout::MainPiece& p : l.mainPieces) lengths.push_back(p.at.length());
        for (const layout::Insert& p : l.inserts) lengths.push_back(p.at.length());
    } else {
        for (const layout::GuidePiece& p : l.guides) lengths.push_back(p.at.length());
    }
    return lengths;
}

// The pieces of every room on one profile packed together, per bar length (shortest first).
std::vector<layout::BarUse> packJob(const std::vector<RoomEstimate>& rooms, bool mainProfile) {
    // Pieces are pooled by bar length, since a piece must come from the bar its room was laid out
    // for. Pooling lets rooms share bars: 1700 mm from one room and 1200 mm from another can come
    // from one 3000 mm bar, where counting by room takes two. The map's ascending keys give the
    // order of the result.
    std::map<int, std::vector<int>> byBar;
    for (const RoomEstimate& room : rooms) {
        if (room.outline.refused() || !room.estimate.layout) continue;
        const layout::Layout& l = *room.estimate.layout;
        std::vector<int> lengths = pieceLengths(l, mainProfile);
        std::vector<int>& all = byBar[l.input.settings.barLength];
        all.insert(all.end(), lengths.begin(), lengths.end());
    }
    std::vector<layout::BarUse> uses;
    std::vector<int> bar;
    for (const auto& [barLength, lengths] : byBar) uses.push_back(layout::packBars(barLength, lengths, bar));
    return uses;
}

}  // namespace

// Fills either the outline or the fields of one refusal. refusedText keeps the user's own text,
// not the converted one, so that messages quote what was typed.
RoomOutline readOutline(const RoomInput& room) {
    RoomOutline out;
    switch (room.shape) {
    case Shape::Rectangle: {
        const layout::RoomReading reading = layout::readRoom(fieldText(room.job.length), fieldText(room.job.width));
        if (reading.error) {
            out.sideError = reading.error;
            out.refusedText = reading.error->side == layout::Side::Length ? room.job.length : room.job.width;
            return out;
        }
        out.outline = layout::rectangleOutline(reading.room);
        return out;
    }
    case Shape::Walls: {
        std::vector<layout::WallEntry> walls;
        if (!readWalls(room, walls, out)) return out;
        layout::OutlineReading reading = layout::outlineFromWalls(walls);
        out.error = reading.error;
        out.outline = std::move(reading.corners);
        return out;
    }
    case Shape::Corners: {
        if (room.shapeTemplate) {
            // Read as the editor reads it; its corners text follows from it.
            const TemplateText& t = *room.shapeTemplate;
            const TemplateReading reading = readTemplate(t.kind, t.sizes);
            // No corners and no outline error means the sizes themselves could not be used. Sizes
            // that were read but make a bad outline carry an error and go on below, like any other
            // outline.
            if (reading.outline.corners.empty() && !reading.outline.error) {
                out.templateRefusal = reading.refusal;
                // The size at fault, for the tool's line: the first empty or not a number.
                for (std::size_t i = 0; i < t.sizes.size(); ++i) {
                    const auto problem = layout::readSide(fieldText(t.sizes[i])).problem;
                    if (problem == layout::RoomProblem::Empty || problem == layout::RoomProblem::NotANumber) {
                        out.templateSize = static_cast<int>(i);
                        out.refusedText = t.sizes[i];
                        out.sideError = layout::RoomError{layout::Side::Length, *problem};
                        break;
                    }
                }
                return out;
            }
            out.error = reading.outline.error;
            out.outline = reading.outline.corners;
            return out;
        }
        const layout::CornersReading corners = layout::readCorners(room.corners);
        if (!corners.error.empty()) {
            out.cornersError = corners.error;
            out.refusedText = room.corners;
            return out;
        }
        layout::OutlineReading reading = layout::outlineFromCorners(corners.corners);
        out.error = reading.error;
        out.outline = std::move(reading.corners);
        return out;
    }
    }
    return out;
}

// The order of the tests matters. A template refusal also sets sideError but no wall, so it must
// be tested before the plain sides, or it would be worded as a fault of the length.
std::string outlineRefusalLine(const RoomOutline& o) {
    if (!o.cornersError.empty()) return o.cornersError;
    if (o.sideError && o.templateSize >= 0) {
        // Sizes are lettered from a, so templateSize 2 gives "template size c". The cast is needed
        // because 'a' plus an int is an int.
        const std::string size = std::string("template size ") + char('a' + o.templateSize);
        switch (o.sideError->problem) {
        case layout::RoomProblem::Empty: return size + " is not given";
        case layout::RoomProblem::NotANumber: return size + ": \"" + o.refusedText + "\" is not a number";
        default: return size + ": " + o.refusedText + " is not above zero";
        }
    }
    if (o.sideError) {
        if (o.wall < 0) return refusalLine(*o.sideError, o.refusedText);
        const std::string wall = "wall " + std::to_string(o.wall + 1);
        switch (o.sideError->problem) {
        case layout::RoomProblem::Empty: return wall + " has no length";
        case layout::RoomProblem::NotANumber: return wall + ": \"" + o.refusedText + "\" is not a number";
        case layout::RoomProblem::NotPositive: return wall + ": " + o.refusedText + " is not above zero";
        case layout::RoomProblem::TooSmall: return wall + ": " + o.refusedText + " m is under 0.3 m";
        case layout::RoomProblem::TooLarge: return wall + ": " + o.refusedText + " m is over 200 m";
        }
    }
    return o.error ? outlineLine(*o.error) : std::string();
}

std::string outlineRefusalSentence(const RoomOutline& o) {
    if (!o.cornersError.empty()) {
        // Nothing typed yet is no fault of the builder's: the corners are asked for.
        if (o.refusedText.find_first_not_of(" \t") == std::string::npos) return std::string(texts::CornersToEnter);
        return fill(texts::CornersRefused, {o.refusedText});
    }
    // Already a whole sentence. It comes before the sideError tests because readOutline may set
    // both, and sideError would give the less exact words.
    if (!o.templateRefusal.empty()) return o.templateRefusal;
    if (o.sideError && o.wall >= 0) {
        const std::string wall = std::to_string(o.wall + 1);
        switch (o.sideError->problem) {
        case layout::RoomProblem::Empty: return fill(texts::WallEmpty, {wall});
        case layout::RoomProblem::NotANumber: return fill(texts::WallNotANumber, {wall, o.refusedText});
        // Stands for NotPositive: readWalls passes walls that are too short or too long as outline
        // errors, which are worded at the end.
        default: return fill(texts::WallNotPositive, {wall, o.refusedText});
        }
    }
    if (o.sideError) return refusalSentence(*o.sideError);
    return o.error ? outlineSentence(*o.error) : std::string();
}

// Each call builds its own form, so nothing typed for one room reaches the next. With a refused
// outline that is not a rectangle no figures are sent, and the snapshot shows the form after the
// choices alone.
RoomNorms normsOf(const RoomInput& room, const RoomOutline& outline) {
    RoomForm f;
    choose(f, room);
    RoomNorms norms;
    if (room.shape == Shape::Rectangle) {
        // Exactly the main window: the two texts, then the press.
        f.paste("LengthEdit", room.job.length);
        f.paste("WidthEdit", room.job.width);
        f.form.button("CalculateButton").click();
        f.loop.runPending();
        norms.warnNoDistance = distanceMissing(f.form);
    } else if (!outline.outline.empty()) {
        // 64 bits are needed: 200 m by 200 m is 40,000,000,000 mm², far over what 32 bits hold.
        const std::int64_t areaMm2 = layout::area(outline.outline);
        const std::int64_t perimeterMm = layout::perimeter(outline.outline);
        double a = static_cast<double>(areaMm2) / 1e6;
        double p = static_cast<double>(perimeterMm) / 1000.0;
        if (layout::isRectangle(outline.outline)) {
            // A rectangle however entered gives the main window's digits: its sides in metres
            // multiplied and added in the calculation's precision, as its press does.
            const layout::Rect r = layout::bounds(outline.outline);
            // For 4200 by 3100 mm, a is 13.02 and p is twice 7.3, or 14.6. The sum is rounded to
            // double before it is doubled; dropping that step, or dividing areaMm2 instead, could
            // change a last digit.
            const scheme::Extended l = scheme::Extended::fromDouble(static_cast<double>(r.x1 - r.x0) / 1000.0);
            const scheme::Extended w = scheme::Extended::fromDouble(static_cast<double>(r.y1 - r.y0) / 1000.0);
            a = (w * l).toDouble();
            p = (scheme::Extended::fromDouble(2.0) * scheme::Extended::fromDouble((w + l).toDouble())).toDouble();
        }
        // Where the press puts its area and perimeter: the rows' norm products and the labels.
        fire(f.form, "AreaFanOut", a);
        f.loop.runPending();
        fire(f.form, "PerimeterFanOut", p);
        f.loop.runPending();
        // No button is pressed on this path, so the warning is taken from the room's choice and
        // not from the form.
        norms.warnNoDistance = room.job.distance == layout::Distance::None;
    }
    norms.shown = snapshot(f.form);
    return norms;
}

JobEstimate makeJobEstimate(const Project& project, Date date, WithLayout withLayout) {
    JobEstimate job;
    job.name = project.name;
    job.date = date;
    job.rooms.reserve(project.rooms.size());
    for (const RoomInput& input : project.rooms) {
        RoomEstimate room;
        room.input = input;
        room.outline = readOutline(input);
        JobInput jobInput = input.job;
        if (input.shape == Shape::Rectangle) {
            // The texts as the fields hold them after the paste, which the layout reads.
            jobInput.length = scheme::cp1251ToUtf8(fieldText(input.job.length));
            jobInput.width = scheme::cp1251ToUtf8(fieldText(input.job.width));
        } else {
            // Rectangle texts left over from an earlier choice of shape must not reach the layout
            // beside the outline.
            jobInput.length.clear();
            jobInput.width.clear();
            jobInput.outline = room.outline.outline;
        }
        const RoomNorms norms = normsOf(input, room.outline);
        // An outline refused has no layout either: nothing to lay it on.
        const bool lay = withLayout == WithLayout::Yes && !room.outline.refused();
        // A refused room gets no distance warning: the refusal is what the user has to deal with
        // first.
        room.estimate = makeEstimate(jobInput, norms.shown, date, norms.warnNoDistance && !room.outline.refused(),
                                     lay ? WithLayout::Yes : WithLayout::No);
        job.rooms.push_back(std::move(room));
    }
    priceJob(job, job.prices, job.buyFrom);
    totalUp(job);
    return job;
}

// Prices are held by the job and by each room's estimate, so both are set together here. Nothing
// is laid out or counted again.
void priceJob(JobEstimate& job, const PriceList& prices, BuyFrom from) {
    job.prices = prices;
    job.buyFrom = from;
    for (RoomEstimate& room : job.rooms) {
        room.estimate.prices = prices;
        room.estimate.buyFrom = from;
    }
}

// Starts each row afresh, so it can be called again after the rooms change. Row i of the total, of
// every room's estimate and of kCatalogue must mean the same material.
void totalUp(JobEstimate& job) {
    job.mainProfile = packJob(job.rooms, true);
    job.guideProfile = packJob(job.rooms, false);
    bool anyRoom = false, allLaid = true;
    for (std::size_t i = 0; i < job.total.size(); ++i) {
        TotalRow& total = job.total[i];
        total = {};
        std::int64_t norm = 0, laid = 0;
        bool normWhole = true;
        for (const RoomEstimate& room : job.rooms) {
            if (room.outline.refused() || refused(room.estimate)) continue;
            // Facts about the rooms, not about a material, so they are gathered once, during the
            // first row. Later rows rely on them.
            if (i == 0) {
                anyRoom = true;
                allLaid = allLaid && room.estimate.layout.has_value();
            }
            const Row& row = room.estimate.rows[i];
            // One room without a norm amount leaves the total blank: 12 and 15 give 27, but 12 and
            // nothing must not pass for a whole 12.
            if (row.byNorm) norm += *row.byNorm;
            else normWhole = false;
            if (row.byLayout) laid += *row.byLayout;
        }
        if (!anyRoom) continue;
        if (normWhole) total.byNorm = norm;
        // A single room without a layout withholds every total by layout, while the norm totals
        // above stay.
        if (!allLaid) continue;
        const layout::Material count = kCatalogue[i].count;
        // Bars come from the joint packing and not from laid, because adding up each room's own
        // bars would miss the sharing between rooms.
        if (count == layout::MainProfile || count == layout::GuideProfile) {
            const std::vector<layout::BarUse>& uses = count == layout::MainProfile ? job.mainProfile : job.guideProfile;
            std::int64_t bars = 0;
            for (const layout::BarUse& use : uses) bars += use.bars;
            total.byLayout = bars;
            // Rooms on bars of different lengths: the count spans them, and no one length names it.
            total.layoutBar = uses.size() == 1 ? uses.front().barLength : 0;
        } else {
            total.byLayout = laid;
        }
    }
}

}  // namespace estimate
