#pragma once
// The documents of a job of several rooms: the estimate (one section per room: its outline with
// its dimensions, its table and plan; then the job's totals; the job's name, date and page
// numbers on every page) and the plan files. A job of one rectangular room prints as before.

#include <QSizeF>
#include <QString>

#include <memory>

#include "estimate/room.h"
#include "plan/writers.h"

class QPainter;
class QPagedPaintDevice;
class QRectF;

namespace plan {

class JobEstimateDocument {
public:
    JobEstimateDocument(const estimate::JobEstimate& job, QSizeF pageSize);
    ~JobEstimateDocument();
    JobEstimateDocument(const JobEstimateDocument&) = delete;
    JobEstimateDocument& operator=(const JobEstimateDocument&) = delete;

    int pageCount() const;
    void paintPage(QPainter& painter, const QRectF& page, int index) const;
    void paintAll(QPainter& painter, QPagedPaintDevice& device, const QRectF& page) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Every page of the job's estimate; a job with no room that can be estimated writes nothing and
// returns its reason.
SaveResult writeJobEstimatePdf(const QString& path, const estimate::JobEstimate& job);
// The plans of the job's rooms: a PDF with a page per room; an SVG or PNG with the rooms one
// under another, each titled with its name.
SaveResult writeJobPlan(const QString& path, FileFormat format, const estimate::JobEstimate& job);
// The job's materials, per room and then the totals (estimate::jobCsv).
SaveResult writeJobCsv(const QString& path, const estimate::JobEstimate& job);

}  // namespace plan
