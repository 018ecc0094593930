#pragma once
// What the job's printed estimate puts on paper, as texts in its order: the running title with the
// job's name and the date, then per room its heading, facts, table, notes and layout lines, then
// the job's totals with the purchase and the money. The desktop paints the same content with Qt
// (plan/job_document.cpp); the browser lays these texts out with a print stylesheet. Every cell
// and sentence is made here; a front end only places them.

#include <array>
#include <string>
#include <vector>

#include "estimate/room.h"

namespace estimate {

inline constexpr std::size_t kPrintColumns = 9;  // material, norm, unit, by norm, by layout, difference, buy, price, cost
using PrintRow = std::array<std::string, kPrintColumns>;

struct PrintSection {
    int room = -1;                      // the job's room; -1 for the job's totals
    std::string heading;                // "2. Кухня"; empty for a lone room printed as one estimate
    std::string planHeading;            // over the plan when it gets a page of its own
    std::string refusal;                // why this room has no estimate: then nothing else below
    std::vector<std::string> facts;     // sides or outline, area and perimeter, cell, base and distance
    std::vector<PrintRow> rows;         // the ten materials
    bool hasTotal = false;              // a purchase: the total row below the materials
    PrintRow total;
    std::vector<std::string> moneyNotes;  // at the table's money: what its sum means in the job
    std::vector<std::string> warnings;    // bold, under the table
    std::vector<std::string> lines;       // the layout's summary, or why there is no layout
    std::vector<std::string> notes;       // the small print at the end
};

struct JobPrint {
    // A job of one unnamed rectangle prints exactly as the one-room estimate: one section with no
    // heading, no totals.
    bool single = false;
    std::string title;  // "Смета материалов: потолок П113 — Квартира"
    std::string date;   // "16.12.2026"
    PrintRow headers;
    std::vector<PrintSection> sections;  // the rooms in order, then the totals (several rooms)
};

JobPrint jobPrint(const JobEstimate& job);

}  // namespace estimate
