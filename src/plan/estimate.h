#pragma once
// The estimate: A4 landscape pages. The first holds the room, the ten materials by norm and by
// layout, the warnings and the note on which column to buy, and the plan where it fits beside
// the table (else the plan takes the second page); the pages after it hold the setting-out table
// and the three cutting lists. The same painting serves the print preview, the printer and the
// PDF.

#include <QSizeF>
#include <QString>

#include <memory>
#include <string_view>

#include "estimate/estimate.h"
#include "estimate/prices.h"
#include "layout/layout.h"

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace plan {

// The estimate is the toolkit-free one: this folder only paints it.
using Estimate = estimate::Estimate;
using EstimateRow = estimate::Row;

// A UTF-8 text of the estimate as Qt shows it.
inline QString fromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// The lists print in full up to this many pages; longer lists are left to the CSV files and the
// command-line tool's JSON, and a line on the first page says so.
inline constexpr int kMaxListPages = 20;

// Why no estimate is made ("Смета не составляется: длина потолка должна быть больше нуля."),
// empty where one is (estimate::refused).
QString estimateRefusal(const Estimate& estimate);
// Why the layout was not built (one Russian sentence), empty where it was.
QString layoutRefusal(const Estimate& estimate);

// The table's cells as the estimate and the window show them (estimate/writers.h).
QString normCell(const EstimateRow& row);
QString layoutCell(const EstimateRow& row);
QString difference(const EstimateRow& row);

// ---- the purchase: what to buy and what it costs ------------------------------------------

inline constexpr std::string_view kBuyColumn = "К покупке";
inline constexpr std::string_view kPriceColumn = "Цена";
inline constexpr std::string_view kCostColumn = "Сумма";
inline constexpr std::string_view kTotalRow = "Итого";

// The purchase of the estimate with its own price list and its choice of counts.
estimate::Purchase purchaseOf(const Estimate& estimate);
// The cells of estimate/writers.h, for the catalogue's material at index: "3 уп. × 1000 = 3000 шт.",
// "20 хл. по 3000 мм", "7 листов"; "1 234,50 ₽" and empty without a price or a cost.
QString buyCell(std::size_t index, const estimate::PurchaseRow& row, const estimate::PriceEntry& entry);
QString priceCell(const estimate::PriceEntry& entry);
QString costCell(const estimate::PurchaseRow& row);
// The total and, where materials are unpriced, how many: "1 234,50 ₽" ("—" where nothing is
// priced), "без цены: 2".
QString totalCell(const estimate::Purchase& purchase);
QString unpricedCell(const estimate::Purchase& purchase);

// The estimate laid out on pages of one size (any unit; only the proportions matter): laid out
// once, then painted page by page. It refers to the estimate, which must outlive it.
class EstimateDocument {
public:
    EstimateDocument(const Estimate& estimate, QSizeF pageSize);
    ~EstimateDocument();
    EstimateDocument(const EstimateDocument&) = delete;
    EstimateDocument& operator=(const EstimateDocument&) = delete;

    int pageCount() const;
    // Page index (0-based) scaled to page (device units of the painter).
    void paintPage(QPainter& painter, const QRectF& page, int index) const;
    // Every page on a printer or PDF writer the painter is open on, a new page between them.
    void paintAll(QPainter& painter, QPagedPaintDevice& device, const QRectF& page) const;
    // Whether the lists were too long to print (see kMaxListPages).
    bool listsLeftOut() const;

    struct Pages;  // the layout of the pages, private to estimate.cpp

private:
    const Estimate& estimate_;
    std::unique_ptr<Pages> pages_;
};

int estimatePageCount(const Estimate& estimate, QSizeF pageSize);
void paintEstimatePage(QPainter& painter, const QRectF& page, const Estimate& estimate, int index);
// The first page.
void paintEstimate(QPainter& painter, const QRectF& page, const Estimate& estimate);

}  // namespace plan
