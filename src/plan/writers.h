#pragma once
// Files of the plan and the estimate. Each is written to a temporary file beside the target and
// renamed over it once complete, so a failure never leaves a half-written file under the name.
// Every function returns nothing on success, else the file and the reason.

#include <QDate>
#include <QString>

#include <optional>

#include "estimate/room.h"
#include "layout/layout.h"
#include "layout/list_tables.h"
#include "plan/estimate.h"
#include "plan/plan_painter.h"

namespace plan {

struct SaveError {
    QString path;
    QString reason;  // as the system or Qt words it, or one Russian sentence of ours
    int code = 0;    // the system's error number where known (errno)
    // One Russian sentence for a message box, naming the file and the reason in Russian: a
    // system's own (English) text never reaches the user.
    QString message() const;
};

// The Russian reason for a system error number or a system's error text; empty where neither
// is known.
QString russianReason(int code, const QString& systemText);
using SaveResult = std::optional<SaveError>;

enum class FileFormat { Pdf, Svg, Png };
// By the extension, case-insensitive; empty for any other.
std::optional<FileFormat> formatOfPath(const QString& path);

SaveResult writePlan(const QString& path, FileFormat format, const layout::Layout& layout, const Layers& layers);
// Every page of the estimate; an estimate that cannot be made (estimate::refused) writes nothing
// and returns its reason.
SaveResult writeEstimatePdf(const QString& path, const Estimate& estimate);
// The materials table as the command-line tool writes it (estimate::csv: one CSV format).
SaveResult writeTableCsv(const QString& path, const Estimate& estimate);
// One of the layout's lists (the setting-out table or a cutting list) as CSV.
SaveResult writeListCsv(const QString& path, const layout::TextTable& table);

// Bytes as they are (a CSV text, say), through the same temporary file and rename.
SaveResult writeTextFile(const QString& path, const QByteArray& bytes);

// What a save dialog offers a name for.
enum class Document { Estimate, Plan, Materials, SettingOut, MainProfileCuts, GuideProfileCuts, SheetCuts };
// "Смета 5x4 м 2026-12-16.pdf": the document's Russian name, the room's sides in metres (left
// out for an empty room) and the date; no character a Windows or FAT file name refuses.
QString defaultFileName(Document document, const layout::Room& room, const QString& extension,
                        QDate date = QDate::currentDate());
// The same for a stem: "estimate", "plan" and "materials" are named in Russian, any other stem
// is kept (cleaned of refused characters); today's date.
QString defaultFileName(const QString& stem, const layout::Room& room, const QString& extension);
// The estimate's PDF name for its room and date (a print-to-file default).
QString estimateFileName(const Estimate& estimate);
// A job's estimate PDF: "Смета Квартира Ивановых 2026-12-16.pdf" from the job's name, or "Смета
// объекта 2026-12-16.pdf" for a job with none; its date, cleaned as above.
QString jobEstimateFileName(const estimate::JobEstimate& job);

}  // namespace plan
