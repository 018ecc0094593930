#include "cli/documents.h"

#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <ostream>

#include "estimate/press_check.h"
#include "cli/run.h"
#include "estimate/refusal.h"
#include "plan/estimate.h"
#include "plan/job_document.h"
#include "plan/writers.h"

namespace cli {

namespace {

// Qt's remarks about the session (no runtime folder and the like) are no business of a script
// reading stderr; real faults still come through.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:"))) return;
    fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// A QGuiApplication on the offscreen platform, whatever QT_QPA_PLATFORM says: the tool never
// shows a window, and a display that is named but absent must not stop it.
std::unique_ptr<QGuiApplication> guiApplication() {
    if (QGuiApplication::instance()) return nullptr;
    qInstallMessageHandler(quietHandler);
    static int argc = 3;
    static char name[] = "ceilcalc-cli", option[] = "-platform", platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

bool report(const plan::SaveResult& result, std::ostream& err) {
    if (!result) return true;
    err << "ceilcalc-cli: cannot write " << result->path.toStdString() << ": " << result->reason.toStdString() << "\n";
    return false;
}

}  // namespace

int writeDocuments(const estimate::Estimate& e, const calculator::CalculatorForm& form, const Options& options,
                   std::ostream& err) {
    // A plan or an estimate of a room not above zero would hand a crew nought or negative
    // counts: neither is written, and the reason is named for each.
    if (const auto sides = estimate::nonPositiveSides(form); !sides.empty()) {
        for (const std::string* path : {&options.planPath, &options.estimatePath}) {
            if (path->empty()) continue;
            err << "ceilcalc-cli: not writing " << *path << ": " << notAboveZero(sides.front()) << "\n";
        }
        return 1;
    }
    const auto app = guiApplication();
    bool ok = true;
    if (!options.planPath.empty()) {
        if (!e.layout) {
            err << "ceilcalc-cli: no plan: " << estimate::refusalSentence(*e.refusal) << "\n";
            ok = false;
        } else {
            const QString path = QString::fromStdString(options.planPath);
            ok = report(plan::writePlan(path, *plan::formatOfPath(path), *e.layout, {}), err) && ok;
        }
    }
    if (!options.estimatePath.empty()) {
        if (!e.layout && options.planPath.empty())
            err << "ceilcalc-cli: the estimate has no layout: " << estimate::refusalSentence(*e.refusal) << "\n";
        ok = report(plan::writeEstimatePdf(QString::fromStdString(options.estimatePath), e), err) && ok;
        if (!e.layout) ok = false;
    }
    return ok ? 0 : 1;
}

int writeJobDocuments(const estimate::JobEstimate& job, const Options& options, std::ostream& err) {
    const auto app = guiApplication();
    bool ok = true;
    if (!options.planPath.empty()) {
        const QString path = QString::fromStdString(options.planPath);
        ok = report(plan::writeJobPlan(path, *plan::formatOfPath(path), job), err) && ok;
    }
    if (!options.estimatePath.empty())
        ok = report(plan::writeJobEstimatePdf(QString::fromStdString(options.estimatePath), job), err) && ok;
    // A room without a layout is drawn with its reason in its place, and named as it is printed.
    for (const estimate::RoomEstimate& room : job.rooms) {
        if (!room.outline.refused() && !estimate::refused(room.estimate) && !room.estimate.layout) ok = false;
    }
    return ok ? 0 : 1;
}

}  // namespace cli
