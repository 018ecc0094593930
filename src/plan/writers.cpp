#include "plan/writers.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace plan {

namespace {

SaveError failure(const QString& path, const QString& reason) { return SaveError{path, reason}; }

// Opens the temporary file beside path; the caller writes, then commit() renames it.
SaveResult open(QSaveFile& file) {
    if (!file.open(QIODevice::WriteOnly)) return failure(file.fileName(), file.errorString());
    return {};
}

SaveResult commit(QSaveFile& file) {
    if (!file.commit()) return failure(file.fileName(), file.errorString());
    return std::nullopt;
}

QFont planFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

constexpr int kPictureFont = 14;
constexpr double kPictureLongSide = 1600;

// The picture's size: 1600 pixels along the room's longer side with its dimension lines, the
// room's proportions, and the legend under it.
QSize pictureSize(const layout::Room& room, const Layers& layers) {
    const QFont font = planFont(kPictureFont);
    const double margin = dimensionMargin(QFontMetricsF(font).height());
    const double scale = (kPictureLongSide - 2 * margin) / std::max(room.length, room.width);
    const double width = room.length * scale + 2 * margin;
    const double legend = legendHeight(font, width - 2 * margin, layers.sheets);
    return QSize(int(std::ceil(width)), int(std::ceil(room.width * scale + 2 * margin + legend)));
}

// The plan and its legend on a white picture of size.
void paintPicture(QPainter& painter, const QSize& size, const layout::Layout& l, const Layers& layers) {
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(planFont(kPictureFont));
    drawPlanWithLegend(painter, l, QRectF(QPointF(0, 0), size), layers, false);
}

QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

}  // namespace

QString SaveError::message() const {
    return QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(QDir::toNativeSeparators(path), reason);
}

std::optional<FileFormat> formatOfPath(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return FileFormat::Pdf;
    if (suffix == QLatin1String("svg")) return FileFormat::Svg;
    if (suffix == QLatin1String("png")) return FileFormat::Png;
    return std::nullopt;
}

SaveResult writePlan(const QString& path, FileFormat format, const layout::Layout& l, const Layers& layers) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    const QSize size = pictureSize(l.input.room, layers);
    switch (format) {
    case FileFormat::Pdf: {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("ceilcalc"));
        pdf.setTitle(QStringLiteral("План каркаса"));
        const bool wide = l.input.room.length >= l.input.room.width;
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        pdf.setResolution(600);
        QPainter painter(&pdf);
        if (!painter.isActive()) return failure(path, QStringLiteral("PDF не создаётся"));
        const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        painter.setFont(planFont(std::max(1, page.height() / 80)));
        drawPlanWithLegend(painter, l, QRectF(0, 0, page.width(), page.height()), layers, false);
        painter.end();
        break;
    }
    case FileFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QStringLiteral("План каркаса"));
        svg.setDescription(QStringLiteral("ceilcalc"));
        QPainter painter(&svg);
        if (!painter.isActive()) return failure(path, QStringLiteral("SVG не создаётся"));
        paintPicture(painter, size, l, layers);
        painter.end();
        break;
    }
    case FileFormat::Png: {
        QImage image(size, QImage::Format_RGB32);
        {
            QPainter painter(&image);
            paintPicture(painter, size, l, layers);
        }
        if (!image.save(&file, "PNG")) return failure(path, file.errorString());
        break;
    }
    }
    return commit(file);
}

SaveResult writeEstimatePdf(const QString& path, const Estimate& estimate) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    {
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("ceilcalc"));
        pdf.setTitle(QString::fromUtf8(kEstimateTitle));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        pdf.setResolution(600);
        QPainter painter(&pdf);
        if (!painter.isActive()) return failure(path, QStringLiteral("PDF не создаётся"));
        paintEstimate(painter, QRectF(pdf.pageLayout().paintRectPixels(pdf.resolution())), estimate);
    }
    return commit(file);
}

SaveResult writeTableCsv(const QString& path, const Estimate& e) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    QString text = QStringLiteral("key,name,norm,unit,by_norm,by_layout,difference\n");
    for (const EstimateRow& r : e.rows) {
        text += QStringList{r.key,    csvField(r.name), csvField(r.norm), csvField(r.unit),
                            r.byNorm, r.byLayout,       difference(r)}
                    .join(QLatin1Char(','));
        text += QLatin1Char('\n');
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) return failure(path, file.errorString());
    return commit(file);
}

SaveResult writeTextFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    if (file.write(bytes) != bytes.size()) return failure(path, file.errorString());
    return commit(file);
}

QString defaultFileName(const QString& stem, const layout::Room& room, const QString& extension) {
    return QStringLiteral("%1-%2x%3.%4").arg(stem, metres(room.length), metres(room.width), extension);
}

}  // namespace plan
