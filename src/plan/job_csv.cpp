// The job's CSV apart from its documents: a program that saves only the documents does not
// need the job's text writers.
#include <algorithm>

#include "plan/job_document.h"

namespace plan {

SaveResult writeJobCsv(const QString& path, const estimate::JobEstimate& job) {
    const bool withLayout = std::any_of(job.rooms.begin(), job.rooms.end(),
                                        [](const estimate::RoomEstimate& r) { return r.estimate.layout.has_value(); });
    const std::string text = estimate::jobCsv(job, withLayout);
    return writeTextFile(path, QByteArray(text.data(), qsizetype(text.size())));
}

}  // namespace plan
