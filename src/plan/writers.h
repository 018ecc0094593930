#pragma once
// Files of the plan and the estimate. Each is written to a temporary file beside the target and
// renamed over it once complete, so a failure never leaves a half-written file under the name.
// Every function returns nothing on success, else the file and the reason.

#include <QString>

#include <optional>

#include "layout/layout.h"
#include "plan/estimate.h"
#include "plan/plan_painter.h"

namespace plan {

struct SaveError {
    QString path;
    QString reason;  // as the system or Qt words it
    // One Russian sentence for a message box, naming the file and the reason.
    QString message() const;
};
using SaveResult = std::optional<SaveError>;

enum class FileFormat { Pdf, Svg, Png };
// By the extension, case-insensitive; empty for any other.
std::optional<FileFormat> formatOfPath(const QString& path);

SaveResult writePlan(const QString& path, FileFormat format, const layout::Layout& layout, const Layers& layers);
SaveResult writeEstimatePdf(const QString& path, const Estimate& estimate);
// The materials table: key, name, norm, unit, by norm, by layout, difference (UTF-8, no BOM).
SaveResult writeTableCsv(const QString& path, const Estimate& estimate);

// Bytes as they are (a CSV text, say), through the same temporary file and rename.
SaveResult writeTextFile(const QString& path, const QByteArray& bytes);

// The file name a save dialog offers: "plan-5x4.pdf" with the room's sides in metres.
QString defaultFileName(const QString& stem, const layout::Room& room, const QString& extension);

}  // namespace plan
