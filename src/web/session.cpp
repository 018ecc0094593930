/*
 * Runs the calculator form without a window, on in-memory services, and answers calls with JSON,
 * SVG or base64 text. The input calls find an element of the form, act on its in-memory control,
 * let the loop run its pending work and return state(). estimate() works on that same form and
 * keeps its result, from which planSvg() draws. The calls for projects, outlines, templates, walls
 * and prices work from their arguments alone and leave the form as it is. Control and message box
 * texts are cp1251 inside and become UTF-8 on the way out.
 */
#include "web/session.h"

#include <variant>
#include <vector>

#include "calculator/calculator_form.h"
#include "calculator/control_table.h"
#include "estimate/catalogue.h"
#include "estimate/estimate.h"
#include "estimate/press_check.h"
#include "estimate/prices.h"
#include "estimate/project.h"
#include "estimate/refusal.h"
#include "estimate/room.h"
#include "estimate/format.h"
#include "estimate/job_print.h"
#include "estimate/json_reader.h"
#include "estimate/outline_entry.h"
#include "estimate/writers.h"
#include "calculator/texts.h"
#include "layout/outline.h"
#include "plan/svg.h"
#include "resgen/info_text.h"
#include "resgen/sounds.h"
#include "scheme/cp1251.h"
#include "scheme/memory_services.h"
#include "scheme/pasted_number.h"

namespace web {

namespace {

using estimate::jsonQuoted;
using scheme::cp1251ToUtf8;

std::string kindName(calculator::ControlKind kind) {
    switch (kind) {
    case calculator::ControlKind::Label: return "label";
    case calculator::ControlKind::Edit: return "edit";
    case calculator::ControlKind::Radio: return "radio";
    case calculator::ControlKind::Combo: return "combo";
    case calculator::ControlKind::Button: return "button";
    }
    // Reached only by a value that matches no case. The switch has no default, so a compiler can
    // warn when a new kind is left out.
    return "label";
}

// Empty means absent here: the page receives null and not an empty string, so use jsonQuoted()
// where the two must differ.
std::string nullOr(const std::string& utf8) { return utf8.empty() ? "null" : jsonQuoted(utf8); }

std::string infoText() {
    std::string text = resgen::infoTextCp1251();
    while (!text.empty() && text.back() == '\0') text.pop_back();  // the resource's closing zero
    // Still cp1251, the encoding the form works in.
    return text;
}

// The price list the page keeps, or the default one; a list that does not read is the
// default one too (the page checks it through prices() before keeping it).
estimate::PriceList priceListOf(const std::string& csv) {
    if (csv.empty()) return estimate::defaultPriceList();
    auto read = estimate::readPriceList(csv);
    if (auto* list = std::get_if<estimate::PriceList>(&read)) return *list;
    return estimate::defaultPriceList();
}

// Rows are read by catalogue index, so an estimate with a layout must hold its rows in catalogue
// order. Without a layout the keys are all still there, each with an empty text.
std::string layoutTexts(const estimate::Estimate& e) {
    std::string out = "{";
    for (std::size_t i = 0; i < estimate::kCatalogue.size(); ++i) {
        if (i) out += ',';
        out += jsonQuoted(estimate::kCatalogue[i].key) + ":" + jsonQuoted(e.layout ? estimate::layoutCell(e.rows[i]) : "");
    }
    return out + "}";
}

// The page's plan has no piece marks: they key the plan to the setting-out table and cutting
// lists, which the page does not show, and they are half of a room's SVG (a 10 x 10 m plan is
// 124 KB with them).
plan::Layers pageLayers(bool sheets) {
    plan::Layers layers;
    layers.sheets = sheets;
    layers.marks = false;
    return layers;
}

// Makes a writer's whole document fit as a value inside another object. If nothing is left it
// becomes null, since a key without a value would make the surrounding JSON invalid.
std::string trimmedJson(std::string json) {
    while (!json.empty() && (json.back() == '\n' || json.back() == ' ')) json.pop_back();
    return json.empty() ? "null" : json;
}

}  // namespace

// Members are built in the order they stand and destroyed in reverse: the services must come
// before the platform made from them, and the platform before the form.
struct Session::State {
    scheme::MemorySoundService sounds;
    scheme::MemoryMessageBoxService boxes;
    scheme::MemoryEventLoop loop;
    scheme::MemoryHintRegistry hints;
    calculator::Platform platform{sounds, boxes, loop, hints, infoText()};
    calculator::CalculatorForm form{platform};
    // How many entries of `sounds.played` and `boxes.shown` earlier state() calls have already
    // reported.
    std::size_t soundsSeen = 0, boxesSeen = 0;
    // Set by a click on CalculateButton and cleared by the next state(), so the notes go with that
    // one answer.
    bool pressed = false;
    // The result of the latest estimate(), for planSvg(); later edits to the form do not change
    // it.
    std::optional<estimate::Estimate> last;
};

Session::Session() : s_(std::make_unique<State>()) {
    s_->form.start();
    // Work that start() left in the loop is done before the first call comes in.
    s_->loop.runPending();
}

// Defined here because State is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
Session::~Session() = default;

// Describes the controls from the fixed table, not from the live form. Hidden rows are included
// and flagged, whereas state() leaves them out.
std::string Session::controlsJson() {
    std::string out = "[";
    bool first = true;
    for (const calculator::ControlRow& row : calculator::controlTable()) {
        if (!first) out += ',';
        first = false;
        out += "{\"name\":" + jsonQuoted(row.name) + ",\"kind\":\"" + kindName(row.kind) + "\",\"text\":" +
               jsonQuoted(row.text) + ",\"hint\":" + jsonQuoted(row.hint) + ",\"tab\":" + std::to_string(row.tab) +
               ",\"hidden\":" + (row.hidden ? "true" : "false") + "}";
    }
    return out + "]";
}

// A name that is not an edit field changes nothing and just returns the state. "set" ignores
// `start` and `end` and replaces the whole text; the other actions first select that range and
// then work on it. An unknown action therefore only moves the selection.
std::string Session::edit(std::string_view name, std::string_view action, int start, int end, std::string_view utf8) {
    auto* element = dynamic_cast<scheme::EditElement*>(s_->form.find(name));
    if (!element) return state();
    scheme::MemoryTextControl& control = element->memoryControl();
    // A number field as the window's: a typed comma is the point, a paste is cleaned first (and
    // an empty one changes nothing unless it replaces a selection).
    const calculator::ControlRow* row = calculator::findControl(name);
    const bool number = row && row->mode == calculator::FieldMode::Real;
    // Converted before anything else, because the number rules and the control work on cp1251,
    // where a character is one byte.
    std::string text = scheme::utf8ToCp1251(std::string(utf8));
    // This covers "set" as well as "paste"; backspace and delete do not use the text.
    if (number && action != "type") text = scheme::pastedNumberText(text);
    if (number && action == "type") {
        for (char& c : text) c = scheme::numberFieldKey(c);
    }
    if (action == "set") {
        control.selectAll();
        control.paste(text);
    } else {
        // The range may arrive back to front: start 7 and end 3 become select(3, 4).
        if (start > end) std::swap(start, end);
        control.select(start, end - start);
        if (action == "type") control.typeText(text);
        else if (action == "paste" && (!text.empty() || start != end)) control.paste(text);
        else if (action == "backspace") control.backspace();
        else if (action == "delete") control.deleteForward();
    }
    // Work queued by the edit has to run first, or the returned state would miss its effects.
    s_->loop.runPending();
    return state();
}

// Radio buttons and push buttons react to a click; for any other name the form gets no click and
// only the state comes back.
std::string Session::click(std::string_view name) {
    scheme::Element* element = s_->form.find(name);
    if (auto* radio = dynamic_cast<scheme::RadioButtonElement*>(element)) {
        radio->memoryControl().click();
    } else if (auto* button = dynamic_cast<scheme::ButtonElement*>(element)) {
        button->memoryControl().click();
        // Assigned rather than only set to true, so another button never brings up the notes. The
        // radio branch can leave the flag alone, as the previous state() has cleared it.
        s_->pressed = name == "CalculateButton";
    }
    s_->loop.runPending();
    return state();
}

// If the name is not a combo box, nothing is chosen and the loop does not run.
std::string Session::pick(std::string_view name, int index) {
    if (auto* combo = dynamic_cast<scheme::ComboBoxElement*>(s_->form.find(name))) {
        combo->memoryControl().choose(index);
        s_->loop.runPending();
    }
    return state();
}

// Reading the state uses part of it up: new sounds, new boxes and the press's notes are reported
// once, so a caller that drops an answer loses them. The visible controls are reported in full
// every time.
std::string Session::state() {
    calculator::CalculatorForm& form = s_->form;
    std::string out = "{\"controls\":{";
    bool first = true;
    for (const calculator::ControlRow& row : calculator::controlTable()) {
        if (row.hidden) continue;
        std::string item;
        scheme::Element* element = form.find(row.name);
        if (auto* edit = dynamic_cast<scheme::EditElement*>(element)) {
            const scheme::MemoryTextControl& c = edit->memoryControl();
            // The caret position serves as the start of the selection; with nothing selected,
            // selStart and selEnd are equal.
            item = "\"text\":" + jsonQuoted(cp1251ToUtf8(c.text())) + ",\"selStart\":" + std::to_string(c.caret()) +
                   ",\"selEnd\":" + std::to_string(c.caret() + c.selectionLength());
        } else if (auto* label = dynamic_cast<scheme::LabelElement*>(element)) {
            item = "\"text\":" + jsonQuoted(cp1251ToUtf8(label->text()));
        } else if (auto* radio = dynamic_cast<scheme::RadioButtonElement*>(element)) {
            item = std::string("\"checked\":") + (radio->memoryControl().checked() ? "true" : "false");
        } else if (auto* combo = dynamic_cast<scheme::ComboBoxElement*>(element)) {
            item = "\"items\":[";
            const auto& items = combo->memoryControl().items();
            for (std::size_t i = 0; i < items.size(); ++i) item += (i ? "," : "") + jsonQuoted(cp1251ToUtf8(items[i]));
            item += "],\"index\":" + std::to_string(combo->memoryControl().currentIndex());
        } else {
            // Buttons end up here, as they have no changing value to report, and so does a row for
            // which the form has no element.
            continue;
        }
        out += std::string(first ? "" : ",") + jsonQuoted(row.name) + ":{" + item + "}";
        // Cleared only after an item is written; a skipped row at the front must not lead to a
        // stray comma.
        first = false;
    }
    out += "},\"sounds\":[";
    // With three sounds played and two already seen, only index 2 goes out, and the counter then
    // moves to 3.
    for (std::size_t i = s_->soundsSeen; i < s_->sounds.played.size(); ++i) {
        out += (i > s_->soundsSeen ? "," : "") + jsonQuoted(s_->sounds.played[i]);
    }
    s_->soundsSeen = s_->sounds.played.size();
    out += "],\"boxes\":[";
    for (std::size_t i = s_->boxesSeen; i < s_->boxes.shown.size(); ++i) {
        const auto& box = s_->boxes.shown[i];
        out += std::string(i > s_->boxesSeen ? "," : "") + "{\"text\":" + jsonQuoted(cp1251ToUtf8(box.text)) +
               ",\"caption\":" + jsonQuoted(cp1251ToUtf8(box.caption)) + "}";
    }
    s_->boxesSeen = s_->boxes.shown.size();
    // The press's notes, as the window shows them beside the fields and under the results.
    std::string length, width, results;
    // Without a press the three notes stay empty strings, but their keys are still sent.
    if (s_->pressed) {
        // One text is kept per side, so a later hint for the same side replaces an earlier one.
        for (const estimate::SideHint& hint : estimate::sideHints(form))
            (hint.side == layout::Side::Length ? length : width) = estimate::sideHintText(hint);
        if (estimate::distanceMissing(form)) results = calculator::texts::kNoDistanceWarning;
    }
    out += "],\"notes\":{\"length\":" + jsonQuoted(length) + ",\"width\":" + jsonQuoted(width) +
           ",\"results\":" + jsonQuoted(results) + "},\"pressed\":" + (s_->pressed ? "true" : "false") + "}";
    s_->pressed = false;
    return out;
}

// Estimates the form as it stands now. The page's price list and buying basis are put in before
// the writers run, so the JSON, CSV and text all rest on the same figures.
std::string Session::estimate(const EstimateOptions& options) {
    estimate::Estimate e = estimate::makeEstimate(s_->form, options.settings, estimate::today());
    e.prices = priceListOf(options.pricesCsv);
    e.buyFrom = options.buyFromNorm ? estimate::BuyFrom::Norm : estimate::BuyFrom::Layout;
    std::string refusal;
    // A refusal is reported only when there is no layout to show.
    if (!e.layout && e.refusal) refusal = estimate::refusalSentence(*e.refusal);
    std::string out = "{\"json\":" + trimmedJson(estimate::json(e, true)) + ",\"csv\":" + jsonQuoted(estimate::csv(e, true)) +
                      ",\"text\":" + jsonQuoted(estimate::textTable(e, true)) + ",\"refusal\":" + nullOr(refusal) +
                      ",\"layout\":" + layoutTexts(e) + "}";
    // Moved last, because the texts above are still read from `e`.
    s_->last = std::move(e);
    return out;
}

// Draws the estimate kept by the last estimate() call, not the form's present entries. The result
// is empty before the first such call and when that estimate has no layout.
std::string Session::planSvg(bool sheets) const {
    if (!s_->last || !s_->last->layout) return {};
    return plan::planSvg(*s_->last->layout, pageLayers(sheets));
}

namespace {

// A project file's job with the page's prices and choice (each room's too, for its own table),
// or why the file is refused.
std::variant<estimate::JobEstimate, std::string> jobOf(std::string_view projectText, const EstimateOptions& options) {
    const estimate::ProjectReading reading = estimate::readProject(projectText);
    // The string alternative always means refusal, and callers test for it first. This relies on
    // readProject() filling `error` whenever it gives no project.
    if (!reading.project) return estimate::projectErrorSentence(*reading.error);
    estimate::JobEstimate job = estimate::makeJobEstimate(*reading.project, estimate::today());
    estimate::priceJob(job, priceListOf(options.pricesCsv),
                       options.buyFromNorm ? estimate::BuyFrom::Norm : estimate::BuyFrom::Layout);
    return job;
}

// Quotes the texts itself, so callers pass plain text and not ready JSON; an empty list gives
// "[]".
std::string jsonList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) out += (i ? "," : "") + jsonQuoted(texts[i]);
    return out + "]";
}

std::string jsonRow(const estimate::PrintRow& row) {
    return jsonList(std::vector<std::string>(row.begin(), row.end()));
}

}  // namespace

// A project that cannot be read is answered with `error` as the only key. Otherwise `error` is
// null and the job's texts and rooms follow, so callers must look at `error` first.
std::string Session::job(std::string_view projectText, const EstimateOptions& options) {
    auto made = jobOf(projectText, options);
    if (auto* error = std::get_if<std::string>(&made)) return "{\"error\":" + jsonQuoted(*error) + "}";
    // This refers into `made` and is no copy, so `made` has to live as long as `job` is used.
    const estimate::JobEstimate& job = std::get<estimate::JobEstimate>(made);
    std::string rooms = "[";
    for (std::size_t i = 0; i < job.rooms.size(); ++i) {
        const estimate::RoomEstimate& room = job.rooms[i];
        std::string refusal;
        // A refused outline comes first: its sentence is used even if the estimate has a refusal
        // of its own.
        if (room.outline.refused()) refusal = estimate::outlineRefusalSentence(room.outline);
        else if (!room.estimate.layout && room.estimate.refusal) refusal = estimate::refusalSentence(*room.estimate.refusal);
        // A room without a layout sends an empty string here, while jobPrint() sends null for a
        // missing plan.
        const std::string svg = room.estimate.layout ? plan::planSvg(*room.estimate.layout, pageLayers(true)) : "";
        rooms += std::string(i ? "," : "") + "{\"name\":" + jsonQuoted(room.input.name) + ",\"refusal\":" +
                 nullOr(refusal) + ",\"svg\":" + jsonQuoted(svg) + "}";
    }
    return "{\"error\":null,\"json\":" + trimmedJson(estimate::jobJson(job, true)) + ",\"csv\":" +
           jsonQuoted(estimate::jobCsv(job, true)) + ",\"text\":" + jsonQuoted(estimate::jobTextTable(job, true)) +
           ",\"rooms\":" + rooms + "]}";
}

// Gives the same job as job(), with the same error answer, but split into the titled sections of a
// printout instead of whole documents.
std::string Session::jobPrint(std::string_view projectText, const EstimateOptions& options) {
    auto made = jobOf(projectText, options);
    if (auto* error = std::get_if<std::string>(&made)) return "{\"error\":" + jsonQuoted(*error) + "}";
    const estimate::JobEstimate& job = std::get<estimate::JobEstimate>(made);
    const estimate::JobPrint print = estimate::jobPrint(job);
    std::string out = "{\"error\":null,\"single\":" + std::string(print.single ? "true" : "false") +
                      ",\"title\":" + jsonQuoted(print.title) + ",\"date\":" + jsonQuoted(print.date) +
                      ",\"headers\":" + jsonRow(print.headers) + ",\"sections\":[";
    for (std::size_t k = 0; k < print.sections.size(); ++k) {
        const estimate::PrintSection& s = print.sections[k];
        std::string rows = "[";
        for (std::size_t i = 0; i < s.rows.size(); ++i) rows += (i ? "," : "") + jsonRow(s.rows[i]);
        rows += "]";
        // The room's plan as the page draws it, where the room has a layout.
        std::string svg;
        // A negative `room` is no index into `job.rooms`, so such a section gets no plan, and
        // neither does a refused one.
        if (s.room >= 0 && s.refusal.empty()) {
            const estimate::Estimate& e = job.rooms[std::size_t(s.room)].estimate;
            if (e.layout) svg = plan::planSvg(*e.layout, pageLayers(true));
        }
        // Missing single parts go out as null: an empty refusal, a total when `hasTotal` is false,
        // a plan that was not drawn. Empty lists stay "[]", so the page can loop over them without
        // a test.
        out += std::string(k ? "," : "") + "{\"room\":" + std::to_string(s.room) + ",\"heading\":" +
               jsonQuoted(s.heading) + ",\"planHeading\":" + jsonQuoted(s.planHeading) + ",\"refusal\":" +
               nullOr(s.refusal) + ",\"facts\":" + jsonList(s.facts) + ",\"rows\":" + rows +
               ",\"total\":" + (s.hasTotal ? jsonRow(s.total) : std::string("null")) +
               ",\"moneyNotes\":" + jsonList(s.moneyNotes) + ",\"warnings\":" + jsonList(s.warnings) +
               ",\"lines\":" + jsonList(s.lines) + ",\"notes\":" + jsonList(s.notes) +
               ",\"svg\":" + nullOr(svg) + "}";
    }
    return out + "]}";
}

// The text is put into a room of the Corners shape, so that it passes through the estimate's own
// outline reader.
std::string Session::outline(std::string_view cornersText) {
    estimate::RoomInput room;
    room.shape = estimate::Shape::Corners;
    room.corners = std::string(cornersText);
    const estimate::RoomOutline read = estimate::readOutline(room);
    // The refused answer has the same four keys as the good one, with no corners and with empty
    // measurements.
    if (read.refused()) {
        return "{\"corners\":[],\"error\":" + jsonQuoted(estimate::outlineRefusalSentence(read)) +
               ",\"area\":\"\",\"perimeter\":\"\"}";
    }
    std::string corners = "[";
    for (std::size_t i = 0; i < read.outline.size(); ++i) {
        corners += std::string(i ? "," : "") + "[" + std::to_string(read.outline[i].x) + "," +
                   std::to_string(read.outline[i].y) + "]";
    }
    return "{\"corners\":" + corners + "],\"error\":null,\"area\":" +
           jsonQuoted(estimate::squareMetres(layout::area(read.outline))) + ",\"perimeter\":" +
           jsonQuoted(estimate::metres(layout::perimeter(read.outline))) + "}";
}

std::string Session::roomTemplate(std::string_view kind, const std::array<std::string, 4>& sizes) {
    // Anything but "T" or "U" is taken as L, including an unknown kind.
    const layout::Template t = kind == "T" ? layout::Template::T : kind == "U" ? layout::Template::U : layout::Template::L;
    const estimate::TemplateReading reading = estimate::readTemplate(t, sizes);
    std::string names = "[";
    // The size names depend on the template alone, so they are sent even when the sizes are
    // refused.
    const auto named = estimate::templateSizeNames(t);
    for (std::size_t i = 0; i < named.size(); ++i) names += (i ? "," : "") + jsonQuoted(named[i]);
    const std::string corners = reading.refusal.empty() ? layout::cornersText(reading.outline.corners) : "";
    return "{\"names\":" + names + "],\"corners\":" + nullOr(corners) + ",\"refusal\":" + nullOr(reading.refusal) + "}";
}

std::string Session::wallsClosing(std::string_view wallsJson) {
    std::vector<estimate::WallText> walls;
    const auto parsed = estimate::jsontree::parse(wallsJson);
    // Text that does not parse is not reported as an error; the sentence is then made for an empty
    // list of walls.
    if (parsed.value) {
        for (const estimate::jsontree::Value& item : parsed.value->items) {
            estimate::WallText wall;
            if (const auto* length = item.find("length")) wall.length = length->text;
            // Only "right" sets the turn; a missing or different value keeps the default of
            // WallText, just as a missing length does.
            if (const auto* turn = item.find("turn"); turn && turn->text == "right") wall.turn = layout::Turn::Right;
            walls.push_back(std::move(wall));
        }
    }
    return "{\"closing\":" + jsonQuoted(estimate::wallsClosingSentence(walls)) + "}";
}

std::string Session::prices(std::string_view csvText) {
    // Empty text asks for the default list here, a shortcut that priceFile() does not have.
    if (csvText.empty()) return "{\"csv\":" + jsonQuoted(estimate::writePriceList(estimate::defaultPriceList())) + ",\"error\":null}";
    return priceFile(csvText);
}

std::string Session::priceFile(std::string_view bytes) {
    auto read = estimate::readPriceList(bytes);
    if (auto* error = std::get_if<estimate::PriceError>(&read)) {
        return "{\"csv\":null,\"error\":" + jsonQuoted(estimate::priceErrorSentence(*error, "")) + "}";
    }
    // The list is read and written out again, so the page gets it in the writer's form and not as
    // the bytes it sent.
    return "{\"csv\":" + jsonQuoted(estimate::writePriceList(std::get<estimate::PriceList>(read))) + ",\"error\":null}";
}

std::string Session::soundBase64(std::string_view name) {
    // Only "WAVE" followed by one decimal digit gets through; "WAVE12" or "wave1" gives an empty
    // string.
    if (name.size() != 5 || name.substr(0, 4) != "WAVE" || name[4] < '0' || name[4] > '9') return {};
    const resgen::Bytes wav = resgen::soundResource(name[4] - '0');
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every started group of three bytes takes four characters: for 4 bytes, (4 + 2) / 3 * 4 = 8.
    out.reserve((wav.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < wav.size(); i += 3) {
        // Bytes past the end count as 0, so the last group still fills 24 bits.
        const unsigned b0 = wav[i], b1 = i + 1 < wav.size() ? wav[i + 1] : 0, b2 = i + 2 < wav.size() ? wav[i + 2] : 0;
        const unsigned triple = (b0 << 16) | (b1 << 8) | b2;
        out += kDigits[(triple >> 18) & 63];
        out += kDigits[(triple >> 12) & 63];
        // A digit made only of filler bits becomes '=': the single byte 0x4D gives digits 19 and
        // 16, then two signs, "TQ==".
        out += i + 1 < wav.size() ? kDigits[(triple >> 6) & 63] : '=';
        out += i + 2 < wav.size() ? kDigits[triple & 63] : '=';
    }
    return out;
}

}  // namespace web
