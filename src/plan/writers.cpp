/*
 * Saves plans, estimates and tables to disk, words the failures for the user and builds default
 * file names. Writing goes through a QSaveFile: open() starts a temporary file, the content is
 * written, and commit() puts it in place of the target, so a return before commit() leaves an
 * existing file as it was. A failure travels up as a SaveError holding the path, a reason and an
 * errno value, and message() later turns that into one Russian sentence with the help of
 * russianReason(). The PNG is drawn at the size pictureSize() works out, the PDF on an A4 page,
 * and the SVG comes as ready text from planSvg().
 */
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

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "estimate/texts.h"
#include "estimate/writers.h"
#include "plan/svg.h"

namespace plan {

namespace {

// Code 0 means that no errno is known; it matches no row in russianReason(), which then goes by
// the reason's text.
SaveError failure(const QString& path, const QString& reason, int code = 0) { return SaveError{path, reason, code}; }

// Opens the temporary file beside path; the caller writes, then commit() renames it.
SaveResult open(QSaveFile& file) {
    // Cleared first, so that a value left by some earlier call isn't reported as this failure's
    // cause.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        // Copied before the strings are built, since those calls may change errno.
        const int code = errno;
        return failure(file.fileName(), file.errorString(), code);
    }
    // An empty result is success, so callers can write "if (SaveResult e = open(file)) return e"
    // and go on otherwise.
    return {};
}

// QSaveFile remembers a failed write and then refuses to commit, so this also catches errors from
// QPdfWriter, whose writes aren't checked one by one.
SaveResult commit(QSaveFile& file) {
    errno = 0;
    if (!file.commit()) {
        const int code = errno;
        return failure(file.fileName(), file.errorString(), code);
    }
    return std::nullopt;
}

// The size must be above zero, as QFont::setPixelSize requires.
QFont planFont(int pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    return font;
}

// In pixels. pictureSize() measures with this font and paintPicture() draws with it; if the two
// differed, the texts would no longer fit the space reserved for them.
constexpr int kPictureFont = 14;
constexpr double kPictureLongSide = 1600;

// The picture's size: 1600 pixels along the room's longer side with its dimension lines, the
// room's proportions, and the legend under it.
QSize pictureSize(const layout::Layout& l, const Layers& layers) {
    const layout::Room& room = l.input.room;
    const QFont font = planFont(kPictureFont);
    const double margin = dimensionMargin(QFontMetricsF(font).height());
    // The margins come off both ends before scaling. With a margin of 40, a 5000 x 4000 mm room
    // gets (1600 - 80) / 5000 = 0.304 pixels per mm and is 1600 wide; a 4000 x 5000 one is 4000 *
    // 0.304 + 80 = 1296 wide. At least one side must be above zero.
    const double scale = (kPictureLongSide - 2 * margin) / std::max(room.length, room.width);
    const double width = room.length * scale + 2 * margin;
    // Needs the width first: the legend's height is worked out for the space between the margins.
    const double legend = legendHeight(font, width - 2 * margin, layers.sheets, originLabel(*sceneOf(l)));
    const double fh = QFontMetricsF(font).height();
    const double title = titleHeight(l, font, width - 1.6 * fh);
    // Rounded up, so that a fraction of a pixel at the right or bottom edge isn't cut off.
    return QSize(int(std::ceil(width)),
                 int(std::ceil(title + room.width * scale + 2 * margin + legend + scaleBarHeight(fh))));
}

// The title, the plan, its legend and scale bar on a white picture of size.
void paintPicture(QPainter& painter, const QSize& size, const layout::Layout& l, const Layers& layers) {
    // A new QImage holds undefined pixels, so the whole area is filled before anything is drawn.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(planFont(kPictureFont));
    drawPlanSheet(painter, l, QRectF(QPointF(0, 0), size), layers);
}

}  // namespace

// Returns an empty string when neither the number nor the text is known; message() then looks for
// another explanation.
QString russianReason(int code, const QString& text) {
    // By the number first; by the system's text where the number was lost on the way.
    struct Known {
        std::initializer_list<int> codes;
        const char* text;  // strerror's wording
        const char* reason;
    };
    static const Known known[] = {
        {{EACCES, EPERM}, "Permission denied", "нет прав на запись в эту папку или в этот файл"},
        {{ENOENT, ENOTDIR}, "No such file or directory", "такой папки нет"},
        {{ENOSPC, EDQUOT}, "No space left on device", "на диске не осталось места"},
        {{EROFS}, "Read-only file system", "диск или папка доступны только для чтения"},
        {{ENAMETOOLONG}, "File name too long", "имя файла слишком длинное"},
        {{EINVAL, EILSEQ}, "Invalid argument", "в имени файла есть недопустимые знаки"},
        {{EBUSY, ETXTBSY}, "Device or resource busy", "файл занят другой программой"},
        {{EISDIR}, "Is a directory", "под этим именем уже есть папка"},
        {{EIO}, "Input/output error", "ошибка чтения или записи на диске"},
    };
    // The whole table is searched by number before any text is compared, so a known code wins even
    // if the text would fit another row.
    for (const Known& k : known) {
        if (std::find(k.codes.begin(), k.codes.end(), code) != k.codes.end()) return QString::fromUtf8(k.reason);
    }
    for (const Known& k : known) {
        if (text.contains(QLatin1String(k.text), Qt::CaseInsensitive)) return QString::fromUtf8(k.reason);
    }
    return {};
}

QString SaveError::message() const {
    const QString file = QDir::toNativeSeparators(path);
    QString why = russianReason(code, reason);
    if (why.isEmpty()) {
        // Our own reasons are Russian already; a system text nobody mapped is not shown.
        bool russian = false;
        // The Cyrillic block, U+0400 to U+04FF; one such letter is enough to take the reason as
        // ours.
        for (QChar c : reason) russian = russian || (c.unicode() >= 0x400 && c.unicode() < 0x500);
        if (russian) {
            why = reason;
            if (!why.isEmpty()) why[0] = why[0].toLower();
            while (why.endsWith(QLatin1Char('.'))) why.chop(1);
        } else {
            // Said by what is on the disk where the system's words are unknown.
            const QFileInfo info(path);
            // The folder is tested for existence first, because a missing one would also count as
            // not writable and get the wrong explanation.
            const QFileInfo folder(info.absolutePath());
            if (!folder.exists()) why = QStringLiteral("такой папки нет");
            else if (info.isDir()) why = QStringLiteral("под этим именем уже есть папка");
            else if (!folder.isWritable()) why = QStringLiteral("нет прав на запись в эту папку");
            else why = QStringLiteral("ошибка записи (код %1)").arg(code);
        }
    }
    // Both values go into one arg() call, which fills the places in a single pass; with chained
    // calls a file name containing "%2" would itself be replaced.
    return QStringLiteral("Не удалось сохранить файл «%1»: %2.").arg(file, why);
}

std::optional<FileFormat> formatOfPath(const QString& path) {
    // Only what follows the last dot counts, in any case: "hall.v2.PDF" gives pdf. A name without
    // a suffix gives nullopt.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf")) return FileFormat::Pdf;
    if (suffix == QLatin1String("svg")) return FileFormat::Svg;
    if (suffix == QLatin1String("png")) return FileFormat::Png;
    return std::nullopt;
}

SaveResult writePlan(const QString& path, FileFormat format, const layout::Layout& l, const Layers& layers) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    const QSize size = pictureSize(l, layers);
    switch (format) {
    case FileFormat::Pdf: {
        // The writer only borrows the file, and both it and the painter are gone by the end of
        // this block, before commit() runs.
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("ceilcalc"));
        pdf.setTitle(QStringLiteral("План каркаса"));
        // A square room gets the landscape page.
        const bool wide = l.input.room.length >= l.input.room.width;
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        pdf.setResolution(600);
        QPainter painter(&pdf);
        if (!painter.isActive()) return failure(path, QStringLiteral("PDF не создаётся"));
        const QRect page = pdf.pageLayout().paintRectPixels(pdf.resolution());
        // The font follows the page: landscape A4 less its margins is 190 mm, about 4490 pixels at
        // 600 dpi, which gives 56 pixels. The lower bound keeps the size valid.
        painter.setFont(planFont(std::max(1, page.height() / 80)));
        // Starts at (0, 0) and not at the page rectangle's own corner, because the painter's
        // origin already lies inside the margins.
        drawPlanSheet(painter, l, QRectF(0, 0, page.width(), page.height()), layers);
        painter.end();
        break;
    }
    case FileFormat::Svg: {
        // Toolkit-free: the same frame as the picture, written as text.
        const std::string svg = planSvg(l, layers);
        // write() gives -1 on an error and may take fewer bytes than asked, so the count is
        // compared and not just the sign.
        if (file.write(svg.data(), qint64(svg.size())) != qint64(svg.size()))
            return failure(path, file.errorString(), errno);
        break;
    }
    case FileFormat::Png: {
        QImage image(size, QImage::Format_RGB32);
        {
            // The inner block ends the painter before the image is saved.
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
    // Checked before a file is opened, so a refused estimate touches nothing on the disk.
    if (estimate::refused(estimate)) return failure(path, estimateRefusal(estimate));
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    {
        // The painter and then the writer are destroyed at this block's end, which finishes the
        // PDF; commit() must come after that, or the file would lack its end.
        QPdfWriter pdf(&file);
        pdf.setCreator(QStringLiteral("ceilcalc"));
        pdf.setTitle(fromUtf8(estimate::texts::EstimateTitle));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
        pdf.setResolution(600);
        QPainter painter(&pdf);
        if (!painter.isActive()) return failure(path, QStringLiteral("PDF не создаётся"));
        const QRectF page(pdf.pageLayout().paintRectPixels(pdf.resolution()));
        const EstimateDocument document(estimate, page.size());
        document.paintAll(painter, pdf, page);
    }
    return commit(file);
}

SaveResult writeTableCsv(const QString& path, const Estimate& e) {
    const std::string text = estimate::csv(e);
    // The length is passed along, so the bytes don't depend on a terminating zero.
    return writeTextFile(path, QByteArray(text.data(), qsizetype(text.size())));
}

SaveResult writeTextFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    if (file.write(bytes) != bytes.size()) return failure(path, file.errorString(), errno);
    return commit(file);
}

SaveResult writeListCsv(const QString& path, const layout::TextTable& table) {
    QSaveFile file(path);
    if (SaveResult e = open(file)) return e;
    const std::string bytes = layout::csv(table);
    if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
        return failure(path, file.errorString(), errno);
    return commit(file);
}

namespace {

// Characters a Windows or FAT file name refuses, and control characters, become blanks; blanks
// and dots at the ends go (Windows drops them).
QString cleanFileName(const QString& name) {
    QString out;
    for (QChar c : name) {
        const bool refused = c.unicode() < 0x20 || QStringLiteral("<>:\"/\\|?*").contains(c);
        out += refused ? QLatin1Char(' ') : c;
    }
    // Joins runs of blanks and trims the ends, so "a:b?" becomes "a b". The loop after it takes
    // dots and blanks in turn: "A. ." ends as "A", and a name of dots alone ends empty.
    out = out.simplified();
    while (out.endsWith(QLatin1Char('.')) || out.endsWith(QLatin1Char(' '))) out.chop(1);
    return out;
}

QString documentName(Document d) {
    switch (d) {
    case Document::Estimate: return QStringLiteral("Смета");
    case Document::Plan: return QStringLiteral("План");
    case Document::Materials: return QStringLiteral("Материалы");
    case Document::SettingOut: return QStringLiteral("Разбивка");
    case Document::MainProfileCuts: return QStringLiteral("Раскрой ПП");
    case Document::GuideProfileCuts: return QStringLiteral("Раскрой ПН");
    case Document::SheetCuts: return QStringLiteral("Раскрой листов");
    }
    return {};
}

// Joins stem, room size and date, leaving out the size unless both sides are above zero and the
// date if it is invalid.
QString fileName(const QString& stem, const layout::Room& room, const QString& extension, QDate date) {
    QString name = stem;
    if (room.length > 0 && room.width > 0)
        name += QStringLiteral(" %1x%2 м").arg(metres(room.length), metres(room.width));
    if (date.isValid()) name += QLatin1Char(' ') + date.toString(QStringLiteral("yyyy-MM-dd"));
    // Cleaned only once joined, so the stem and the added parts obey the same rules; the extension
    // is cleaned apart, and its dot is added last.
    name = cleanFileName(name);
    if (name.isEmpty()) name = QStringLiteral("ceilcalc");
    return name + QLatin1Char('.') + cleanFileName(extension);
}

}  // namespace

QString defaultFileName(Document document, const layout::Room& room, const QString& extension, QDate date) {
    return fileName(documentName(document), room, extension, date);
}

// Three known stems are translated; another one is used as it stands, subject to the cleaning in
// fileName().
QString defaultFileName(const QString& stem, const layout::Room& room, const QString& extension) {
    const QString name = stem == QLatin1String("estimate")    ? documentName(Document::Estimate)
                         : stem == QLatin1String("plan")      ? documentName(Document::Plan)
                         : stem == QLatin1String("materials") ? documentName(Document::Materials)
                                                              : stem;
    return fileName(name, room, extension, QDate::currentDate());
}

QString estimateFileName(const Estimate& e) {
    const layout::Room room = e.layout ? e.layout->input.room : layout::Room{};
    // A year of 0 stands for no date, and today's is used.
    return defaultFileName(Document::Estimate, room, QStringLiteral("pdf"),
                           e.date.year > 0 ? QDate(e.date.year, e.date.month, e.date.day) : QDate::currentDate());
}

QString jobEstimateFileName(const estimate::JobEstimate& job) {
    const QString name = cleanFileName(QString::fromStdString(job.name));
    const QString stem = documentName(Document::Estimate) + QLatin1Char(' ') +
                         (name.isEmpty() ? QStringLiteral("объекта") : name);
    return fileName(stem, layout::Room{}, QStringLiteral("pdf"),
                    job.date.year > 0 ? QDate(job.date.year, job.date.month, job.date.day) : QDate::currentDate());
}

}  // namespace plan
