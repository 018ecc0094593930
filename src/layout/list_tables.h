#pragma once
// The setting-out table and the cutting lists as text tables (UTF-8, Russian): one source for the
// plan window's tab, the estimate's pages and the CSV files, so all three say the same.
//
// Marks: mains М1…, carrying rows Р1… (from the start walls), ПП pieces П1…, ПН pieces Н1…,
// sheet pieces Л1… (numbered bar by bar and sheet by sheet, as the cutting lists run). The plan
// writes the same marks on the pieces.

#include <string>
#include <vector>

#include "layout/layout.h"
#include "layout/lists.h"

namespace layout {

struct TextTable {
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// The mark of every piece, indexed as the layout's vectors are.
struct PieceMarks {
    std::vector<std::string> mainPieces, inserts, guides, sheetPieces;
};
PieceMarks pieceMarks(const Layout& layout, const CutLists& lists);

std::string mainMark(int main);  // "М1" for main 0
std::string rowMark(int row);    // "Р1" for row 0

// Which wall the positions across and along the mains are measured from ("А", "Г", …; an
// outline's by its number, "1").
std::string acrossWall(const Layout& layout);
std::string alongWall(const Layout& layout);

TextTable settingOutTable(const Layout& layout, const SettingOut& settingOut);
TextTable mainProfileCutTable(const Layout& layout, const CutLists& lists, const PieceMarks& marks);
TextTable guideProfileCutTable(const Layout& layout, const CutLists& lists, const PieceMarks& marks);
TextTable sheetCutTable(const Layout& layout, const CutLists& lists, const PieceMarks& marks);

// RFC 4180: a header row, then the rows; fields with a comma, a quote, CR or LF quoted; lines end
// with CRLF. UTF-8 without a byte-order mark.
std::string csv(const TextTable& table);
// One field of it: quoted, its quotes doubled, where it holds a comma, a quote, CR or LF.
std::string csvField(std::string_view text);

}  // namespace layout
