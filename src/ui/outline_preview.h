#pragma once
// The live preview of a room's outline in the job window: the walls drawn as they are typed
// (also an outline that does not close yet), each numbered at its middle, and under them the
// sentence that says why the outline is refused, in red.

#include <QString>
#include <QWidget>

#include <vector>

#include "layout/outline.h"

namespace ui {

// The corners a builder's walls reach going round from (0, 0) along +x, the first corner
// included: one more corner than walls (the last is where the last wall ends). The preview
// draws these, so an outline that does not close shows its gap.
std::vector<QPoint> tracedWalls(const std::vector<layout::WallEntry>& walls);

class OutlinePreview final : public QWidget {
public:
    explicit OutlinePreview(QWidget* parent);

    // An outline read (closed) or walls as typed (maybe open), and the refusal, empty if none.
    void showOutline(const layout::Outline& corners, const QString& refusal);
    void showWalls(const std::vector<layout::WallEntry>& walls, const QString& refusal);
    const QString& refusal() const { return refusal_; }
    int wallCount() const { return int(points_.size()) - (closed_ ? 0 : 1); }

    QSize sizeHint() const override { return {260, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void describe();

    std::vector<QPoint> points_;  // mm
    bool closed_ = false;
    QString refusal_;
};

}  // namespace ui
