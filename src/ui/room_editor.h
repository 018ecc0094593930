#pragma once
// The editor of one room in the job window: its name, how its outline is entered (a rectangle's
// two sides, walls in order with their turns, or an L, T or U template's few dimensions), its
// frame, base ceiling and distance, and the live preview of the outline as typed.

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

#include "estimate/room.h"
#include "layout/outline.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace ui {

class OutlinePreview;

// The shapes the editor offers, in the order of its choice.
enum class RoomShape { Rectangle, Walls, L, T, U, Corners };

// A room as the editor holds it: the room's inputs, and for a template its kind and the texts
// of its dimensions (the room itself keeps the template's corners).
struct RoomDraft {
    estimate::RoomInput input;
    RoomShape shape = RoomShape::Rectangle;
    std::array<QString, 4> dimensions;  // a, b, c, d of a template, metres as typed
};

// "2,5" or "2.5" metres as whole millimetres; nothing for a text that is not a length.
std::optional<int> millimetresOf(const QString& metres);

// A template's kind and sizes as the room keeps them (L, T or U).
estimate::TemplateText templateText(RoomShape shape, const std::array<QString, 4>& dimensions);
// The editor's shape of a room as a file or a copy holds it (its template where it has one).
RoomShape shapeOf(const estimate::RoomInput& room);
// The template's sizes as the editor's texts (empty for a room without a template).
std::array<QString, 4> dimensionsOf(const estimate::RoomInput& room);

// Why a room's outline is refused, one Russian sentence; empty when it is read.
QString outlineRefusal(const estimate::RoomOutline& outline);

class RoomEditor final : public QWidget {
public:
    explicit RoomEditor(QWidget* parent);

    // Fills the controls without reporting a change. mirrored: the main window's room, whose
    // sizes and choices are typed there (read-only here).
    void showRoom(const RoomDraft& draft, bool mirrored);
    const RoomDraft& draft() const { return draft_; }
    // Called after every change the user makes, with the room as it stands.
    std::function<void(const RoomDraft&)> onChanged;

    QLineEdit& nameEdit() { return *name_; }
    QComboBox& shapeChoice() { return *shape_; }
    QLineEdit& lengthEdit() { return *length_; }
    QLineEdit& widthEdit() { return *width_; }
    QTableWidget& wallTable() { return *walls_; }
    QLineEdit& cornersEdit() { return *corners_; }
    QLineEdit& dimensionEdit(int index) { return *dimensions_[std::size_t(index)]; }
    QLabel& dimensionLabel(int index) { return *dimensionLabels_[std::size_t(index)]; }
    QComboBox& frameChoice() { return *frame_; }
    QComboBox& baseChoice() { return *base_; }
    QComboBox& distanceChoice() { return *distance_; }
    OutlinePreview& preview() { return *preview_; }
    QLabel& closing() { return *closing_; }
    QLabel& mirrorNote() { return *mirrorNote_; }

    // The walls table's keys: a wall after the current one, the current one away.
    void insertWall();
    void removeWall();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed();
    void shapeChosen();
    void readControls();
    void showPreview();
    void fillWalls();
    void labelDimensions();
    int pageOf(RoomShape shape) const;

    RoomDraft draft_;
    bool mirrored_ = false;
    bool filling_ = false;
    QLineEdit* name_;
    QComboBox* shape_;
    QStackedWidget* pages_;
    QLineEdit* length_;
    QLineEdit* width_;
    QTableWidget* walls_;
    QLabel* closing_;
    QLineEdit* corners_;
    std::array<QLineEdit*, 4> dimensions_{};
    std::array<QLabel*, 4> dimensionLabels_{};
    QComboBox* frame_;
    QComboBox* base_;
    QComboBox* distance_;
    OutlinePreview* preview_;
    QLabel* mirrorNote_;
};

}  // namespace ui
