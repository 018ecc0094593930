/*
 * Edits one room of an estimate: its name, its shape with the matching input page, its frame and
 * ceiling choices, and a drawing of the outline. All of it turns on draft_: showRoom copies a
 * draft in and fills the controls from it, and a user's edit runs through changed(), which reads
 * the controls back into draft_, redraws the preview and hands the draft to onChanged. filling_
 * keeps the first path from setting off the second. Code that alters draft_ itself must refill the
 * controls before calling changed(), or their old contents overwrite it.
 */
#include "ui/room_editor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "estimate/job.h"
#include "estimate/outline_entry.h"
#include "estimate/refusal.h"
#include "plan/estimate.h"
#include "plan/plan_painter.h"
#include "ui/outline_preview.h"

namespace ui {

namespace {

// These words are also the stored value: a wall's turn lives in its table cell as this text, and
// readControls compares it with kRight. Any other text counts as a left turn.
const QString kLeft = QStringLiteral("Налево");
const QString kRight = QStringLiteral("Направо");

QString turnText(layout::Turn turn) { return turn == layout::Turn::Left ? kLeft : kRight; }

// Shapes other than T and U come out as L, so callers must know that they hold a template.
layout::Template templateKind(RoomShape shape) {
    return shape == RoomShape::T ? layout::Template::T : shape == RoomShape::U ? layout::Template::U : layout::Template::L;
}

// The names of a template's dimensions as its labels show them ("Длина, м:").
std::array<QString, 4> dimensionNames(RoomShape shape) {
    // Without this check templateKind would give a rectangle or a wall list the names of the L
    // template.
    if (shape != RoomShape::L && shape != RoomShape::T && shape != RoomShape::U) return {};
    std::array<QString, 4> names;
    const std::array<std::string_view, 4> sizes = estimate::templateSizeNames(templateKind(shape));
    for (std::size_t i = 0; i < 4; ++i) names[i] = plan::fromUtf8(sizes[i]) + QStringLiteral(", м:");
    return names;
}

// The turn column edits in a combo box (F2, a double click), and Space turns it at once.
class TurnDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A choice in the list is committed at once instead of when the editor closes, so the preview
    // follows it. The const_cast is needed because createEditor is const while the commitData
    // signal is not.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->addItems({kLeft, kRight});
        combo->setAccessibleName(QStringLiteral("Поворот в конце стены"));
        connect(combo, &QComboBox::activated, this, [this, combo] {
            auto* self = const_cast<TurnDelegate*>(this);
            emit self->commitData(combo);
        });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Index 1 is kRight, after the order of addItems in createEditor.
        static_cast<QComboBox*>(editor)->setCurrentIndex(index.data().toString() == kRight ? 1 : 0);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // Setting the cell makes the table emit itemChanged, which leads to changed().
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

// A comma typed as the decimal separator becomes a point, as in the main window's fields: the
// calculation reads the point.
void pointForComma(QLineEdit& edit) {
    // Leaving early matters: setText moves the caret to the end and clears the undo history, so it
    // should run only when there is a comma to replace.
    if (!edit.text().contains(QLatin1Char(','))) return;
    const int caret = edit.cursorPosition();
    edit.setText(QString(edit.text()).replace(QLatin1Char(','), QLatin1Char('.')));
    // One character replaces one, so the old caret position still fits: "3,5" with the caret at 2
    // becomes "3.5" with the caret at 2.
    edit.setCursorPosition(caret);
}

}  // namespace

// Reads metres typed with a point or a comma and rounds to whole millimetres: "2,45" gives 2450.
// Empty or unreadable text gives nullopt; zero and negative numbers pass.
std::optional<int> millimetresOf(const QString& metres) {
    QString text = metres.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > 1e6) return std::nullopt;
    return int(std::lround(value * 1000));
}

estimate::TemplateText templateText(RoomShape shape, const std::array<QString, 4>& dimensions) {
    estimate::TemplateText t;
    t.kind = templateKind(shape);
    // The sizes stay text, only trimmed; estimate::readTemplate does the reading and the refusing.
    for (std::size_t i = 0; i < 4; ++i) t.sizes[i] = dimensions[i].trimmed().toStdString();
    return t;
}

// The inverse of what readControls stores: a template is kept as Corners plus shapeTemplate, so
// only the presence of shapeTemplate tells an L, T or U from corners typed by hand.
RoomShape shapeOf(const estimate::RoomInput& room) {
    switch (room.shape) {
    case estimate::Shape::Walls: return RoomShape::Walls;
    case estimate::Shape::Corners:
        if (!room.shapeTemplate) return RoomShape::Corners;
        return room.shapeTemplate->kind == layout::Template::T   ? RoomShape::T
               : room.shapeTemplate->kind == layout::Template::U ? RoomShape::U
                                                                 : RoomShape::L;
    default: return RoomShape::Rectangle;
    }
}

// A room without a template gives four empty strings.
std::array<QString, 4> dimensionsOf(const estimate::RoomInput& room) {
    std::array<QString, 4> out;
    if (room.shapeTemplate)
        for (std::size_t i = 0; i < 4; ++i) out[i] = plan::fromUtf8(room.shapeTemplate->sizes[i]);
    return out;
}

// showPreview takes an empty sentence to mean that the outline was accepted.
QString outlineRefusal(const estimate::RoomOutline& outline) {
    return plan::fromUtf8(estimate::outlineRefusalSentence(outline));
}

// Builds the controls first and connects the combo boxes and the table last. Adding the first item
// to a combo box changes its current index, which would otherwise call changed() before the later
// controls exist.
RoomEditor::RoomEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RoomEditor"));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("RoomName"));
    name_->setAccessibleName(QStringLiteral("Название комнаты"));
    shape_ = new QComboBox(this);
    shape_->setObjectName(QStringLiteral("RoomShape"));
    // The order must match the values of RoomShape, because showRoom casts a shape to an index and
    // shapeChosen casts the index back.
    shape_->addItems({QStringLiteral("Прямоугольник"), QStringLiteral("По стенам"), QStringLiteral("Г-образная"),
                      QStringLiteral("Т-образная"), QStringLiteral("П-образная"), QStringLiteral("По углам")});
    shape_->setAccessibleName(QStringLiteral("Форма комнаты"));
    shape_->setToolTip(
        QStringLiteral("Прямоугольник — длина и ширина; по стенам — каждая стена по порядку с "
                       "поворотом в её конце; Г, Т, П — несколько размеров"));
    shape_->setAccessibleDescription(shape_->toolTip());

    // The order in which pages are added, rectangle, walls, template, corners, fixes the numbers 0
    // to 3 that pageOf returns.
    pages_ = new QStackedWidget(this);
    // The rectangle: the main window's two fields.
    auto* rectangle = new QWidget(pages_);
    auto* rectangleForm = new QFormLayout(rectangle);
    rectangleForm->setContentsMargins(0, 0, 0, 0);
    length_ = new QLineEdit(rectangle);
    length_->setObjectName(QStringLiteral("RoomLength"));
    length_->setAccessibleName(QStringLiteral("Длина комнаты, м"));
    width_ = new QLineEdit(rectangle);
    width_->setObjectName(QStringLiteral("RoomWidth"));
    width_->setAccessibleName(QStringLiteral("Ширина комнаты, м"));
    rectangleForm->addRow(QStringLiteral("Длина, м:"), length_);
    rectangleForm->addRow(QStringLiteral("Ширина, м:"), width_);
    pages_->addWidget(rectangle);

    // The walls in order.
    auto* wallsPage = new QWidget(pages_);
    auto* wallsColumn = new QVBoxLayout(wallsPage);
    wallsColumn->setContentsMargins(0, 0, 0, 0);
    auto* wallsTitle = new QLabel(QStringLiteral("&Стены по порядку (Insert — добавить, Delete — убрать):"), wallsPage);
    walls_ = new QTableWidget(0, 2, wallsPage);
    walls_->setObjectName(QStringLiteral("WallTable"));
    walls_->setHorizontalHeaderLabels({QStringLiteral("Длина, м"), QStringLiteral("Поворот в конце")});
    walls_->horizontalHeader()->setStretchLastSection(true);
    // The view does not take ownership of a delegate, so the table is made its parent.
    walls_->setItemDelegateForColumn(1, new TurnDelegate(walls_));
    walls_->setSelectionMode(QAbstractItemView::SingleSelection);
    walls_->setTabKeyNavigation(false);  // Tab leaves the table, the arrows move inside it
    // With AnyKeyPressed a typed digit starts editing the cell. Space would open an editor as
    // well, which is why eventFilter takes it first in the turn column.
    walls_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    walls_->setAccessibleName(QStringLiteral("Стены комнаты"));
    walls_->setToolTip(
        QStringLiteral("Стены по порядку обхода комнаты: длина и поворот в конце стены. Insert — "
                       "добавить стену, Delete — убрать; стрелки — по ячейкам, пробел меняет поворот"));
    walls_->setAccessibleDescription(walls_->toolTip());
    walls_->setMinimumHeight(150);
    // Sends the table's key presses through eventFilter, where Insert, Delete and Space are
    // handled.
    walls_->installEventFilter(this);
    wallsTitle->setBuddy(walls_);
    closing_ = new QLabel(wallsPage);
    closing_->setObjectName(QStringLiteral("WallClosing"));
    closing_->setWordWrap(true);
    wallsColumn->addWidget(wallsTitle);
    wallsColumn->addWidget(walls_, 1);
    wallsColumn->addWidget(closing_);
    pages_->addWidget(wallsPage);

    // A template's dimensions.
    auto* templatePage = new QWidget(pages_);
    auto* templateForm = new QFormLayout(templatePage);
    templateForm->setContentsMargins(0, 0, 0, 0);
    // One set of four fields serves the L, T and U shapes; labelDimensions gives the labels their
    // text for the shape in use.
    for (int i = 0; i < 4; ++i) {
        dimensions_[std::size_t(i)] = new QLineEdit(templatePage);
        dimensions_[std::size_t(i)]->setObjectName(QStringLiteral("Dimension%1").arg(i));
        dimensionLabels_[std::size_t(i)] = new QLabel(templatePage);
        dimensionLabels_[std::size_t(i)]->setBuddy(dimensions_[std::size_t(i)]);
        templateForm->addRow(dimensionLabels_[std::size_t(i)], dimensions_[std::size_t(i)]);
        QLineEdit* e = dimensions_[std::size_t(i)];
        // pointForComma runs first so that readControls already sees the point. Its setText does
        // not emit textEdited, so this handler is not entered again.
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            pointForComma(*e);
            changed();
        });
    }
    pages_->addWidget(templatePage);

    // Corner coordinates, as the command-line tool and the project file take them.
    auto* cornersPage = new QWidget(pages_);
    auto* cornersForm = new QFormLayout(cornersPage);
    cornersForm->setContentsMargins(0, 0, 0, 0);
    corners_ = new QLineEdit(cornersPage);
    corners_->setObjectName(QStringLiteral("RoomCorners"));
    corners_->setAccessibleName(QStringLiteral("Углы комнаты: X,Y в метрах через пробел"));
    corners_->setPlaceholderText(QStringLiteral("0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"));
    cornersForm->addRow(QStringLiteral("Углы (X,Y, м):"), corners_);
    // No pointForComma here: in this field the comma separates X from Y, as in "6,2.5".
    connect(corners_, &QLineEdit::textEdited, this, [this] { changed(); });
    pages_->addWidget(cornersPage);

    frame_ = new QComboBox(this);
    frame_->setObjectName(QStringLiteral("RoomFrame"));
    // As with the shapes, item positions stand for enum values here and in the two lists below,
    // because showRoom and readControls cast between them.
    for (layout::Frame f : {layout::Frame::Standard, layout::Frame::Reinforced})
        frame_->addItem(plan::fromUtf8(estimate::frameName(f)));
    frame_->setAccessibleName(QStringLiteral("Размер ячейки каркаса"));
    base_ = new QComboBox(this);
    base_->setObjectName(QStringLiteral("RoomBase"));
    for (layout::BaseCeiling b : {layout::BaseCeiling::None, layout::BaseCeiling::Concrete, layout::BaseCeiling::Wood})
        base_->addItem(plan::fromUtf8(estimate::baseName(b)));
    base_->setAccessibleName(QStringLiteral("Базовый потолок"));
    distance_ = new QComboBox(this);
    distance_->setObjectName(QStringLiteral("RoomDistance"));
    for (layout::Distance d : {layout::Distance::None, layout::Distance::Near, layout::Distance::Far})
        distance_->addItem(plan::fromUtf8(estimate::distanceName(d)));
    distance_->setAccessibleName(QStringLiteral("Расстояние до базового потолка"));

    preview_ = new OutlinePreview(this);
    mirrorNote_ = new QLabel(QStringLiteral("Размеры и выбор этой комнаты вводятся в главном окне; здесь они "
                                            "только показаны."),
                             this);
    mirrorNote_->setObjectName(QStringLiteral("MirrorNote"));
    mirrorNote_->setWordWrap(true);
    mirrorNote_->hide();

    auto* form = new QFormLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Наз&вание:"), this);
    nameLabel->setBuddy(name_);
    form->addRow(nameLabel, name_);
    auto* shapeLabel = new QLabel(QStringLiteral("Ф&орма:"), this);
    shapeLabel->setBuddy(shape_);
    form->addRow(shapeLabel, shape_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(mirrorNote_);
    column->addLayout(form);
    column->addWidget(pages_);
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Ячейка каркаса:"), frame_);
    auto* baseLabel = new QLabel(QStringLiteral("&Базовый потолок:"), this);
    baseLabel->setBuddy(base_);
    choices->addRow(baseLabel, base_);
    choices->addRow(QStringLiteral("Расстояние:"), distance_);
    column->addLayout(choices);
    column->addWidget(preview_, 1);

    // The Tab order follows the page from top to bottom.
    setTabOrder(name_, shape_);
    setTabOrder(shape_, length_);
    setTabOrder(length_, width_);
    setTabOrder(width_, walls_);
    setTabOrder(walls_, dimensions_[0]);
    for (int i = 0; i < 3; ++i) setTabOrder(dimensions_[std::size_t(i)], dimensions_[std::size_t(i) + 1]);
    setTabOrder(dimensions_[3], corners_);
    setTabOrder(corners_, frame_);
    setTabOrder(frame_, base_);
    setTabOrder(base_, distance_);

    // textEdited fires for typing only, so the setText calls in showRoom do not come back as
    // edits.
    connect(name_, &QLineEdit::textEdited, this, [this] { changed(); });
    for (QLineEdit* e : {length_, width_}) {
        connect(e, &QLineEdit::textEdited, this, [this, e] {
            pointForComma(*e);
            changed();
        });
    }
    // currentIndexChanged also fires when code sets the index; shapeChosen and changed() return
    // early on filling_ for that reason.
    connect(shape_, &QComboBox::currentIndexChanged, this, [this] { shapeChosen(); });
    for (QComboBox* c : {frame_, base_, distance_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(walls_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 0 && item->text().contains(QLatin1Char(','))) {
            // Keeps the corrected text from emitting itemChanged again. Only the table's own
            // signals are held back, so the model still tells the view to repaint the cell. The
            // block ends before changed() is called.
            const QSignalBlocker block(walls_);
            item->setText(QString(item->text()).replace(QLatin1Char(','), QLatin1Char('.')));
        }
        changed();
    });
}

// Replaces the edited room without calling onChanged. In a mirrored room only the name can be
// changed through readControls.
void RoomEditor::showRoom(const RoomDraft& draft, bool mirrored) {
    filling_ = true;
    // Has to come before the filling, as labelDimensions and fillWalls read draft_ and not the
    // argument.
    draft_ = draft;
    mirrored_ = mirrored;
    const estimate::RoomInput& room = draft.input;
    name_->setText(plan::fromUtf8(room.name));
    shape_->setCurrentIndex(int(draft.shape));
    pages_->setCurrentIndex(pageOf(draft.shape));
    corners_->setText(plan::fromUtf8(room.corners));
    length_->setText(plan::fromUtf8(room.job.length));
    width_->setText(plan::fromUtf8(room.job.width));
    for (int i = 0; i < 4; ++i) dimensions_[std::size_t(i)]->setText(draft.dimensions[std::size_t(i)]);
    labelDimensions();
    fillWalls();
    frame_->setCurrentIndex(int(room.job.frame));
    base_->setCurrentIndex(int(room.job.base));
    distance_->setCurrentIndex(int(room.job.distance));
    // The main window's room: its sizes and choices are typed there, only its name here.
    mirrorNote_->setVisible(mirrored);
    // Read-only fields can still be focused and their text copied; combo boxes have no such mode
    // and are disabled.
    for (QLineEdit* e : {length_, width_}) e->setReadOnly(mirrored);
    for (QComboBox* c : {shape_, frame_, base_, distance_}) c->setEnabled(!mirrored);
    filling_ = false;
    // Called directly because the changed() calls set off by the filling returned early.
    showPreview();
}

// The three templates share page 2. The numbers follow the addWidget order in the constructor.
int RoomEditor::pageOf(RoomShape shape) const {
    switch (shape) {
    case RoomShape::Rectangle: return 0;
    case RoomShape::Walls: return 1;
    case RoomShape::Corners: return 3;
    default: return 2;
    }
}

void RoomEditor::labelDimensions() {
    const std::array<QString, 4> names = dimensionNames(draft_.shape);
    static const QString keys[4] = {QStringLiteral("&1 "), QStringLiteral("&2 "), QStringLiteral("&3 "),
                                    QStringLiteral("&4 ")};
    for (int i = 0; i < 4; ++i) {
        // Alt+1..4 jump to the dimensions, numbered as on the template's drawing.
        dimensionLabels_[std::size_t(i)]->setText(keys[i] + names[std::size_t(i)]);
        QString name = names[std::size_t(i)];
        // Drops the colon for screen readers: "Длина, м:" becomes "Длина, м". On the empty names
        // of a shape without a template it does nothing.
        name.chop(1);
        dimensions_[std::size_t(i)]->setAccessibleName(name);
    }
}

// Rebuilds the table from draft_.input.walls, one row per wall. Signals are blocked because
// setting a cell can emit itemChanged, and changed() would then read a half-filled table back into
// the draft; insertWall and removeWall call this with filling_ off, so the block alone protects
// them.
void RoomEditor::fillWalls() {
    const QSignalBlocker block(walls_);
    walls_->setRowCount(int(draft_.input.walls.size()));
    for (int r = 0; r < walls_->rowCount(); ++r) {
        const estimate::WallText& w = draft_.input.walls[std::size_t(r)];
        walls_->setItem(r, 0, new QTableWidgetItem(plan::fromUtf8(w.length)));
        walls_->setItem(r, 1, new QTableWidgetItem(turnText(w.turn)));
        // Rows are numbered from 1 for the user, from 0 in the code.
        walls_->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(r + 1)));
    }
}

void RoomEditor::shapeChosen() {
    if (filling_) return;
    const RoomShape shape = RoomShape(shape_->currentIndex());
    // The outline carries over where it can: a rectangle's or a template's as walls.
    if (shape == RoomShape::Walls && draft_.shape != RoomShape::Walls) {
        const estimate::RoomOutline read = estimate::readOutline(draft_.input);
        // Cleared only after the outline has been read, since the walls may be part of what
        // readOutline looks at.
        draft_.input.walls.clear();
        for (const layout::WallEntry& w : layout::wallsOf(read.outline))
            draft_.input.walls.push_back({plan::metres(w.length).toStdString(), w.turn});
        // With no readable outline the table starts with four empty walls to fill in.
        if (draft_.input.walls.empty()) draft_.input.walls.resize(4);
    }
    draft_.shape = shape;
    pages_->setCurrentIndex(pageOf(shape));
    // Corners already typed are kept; only an empty field is filled from the old outline.
    if (shape == RoomShape::Corners && corners_->text().trimmed().isEmpty()) {
        const estimate::RoomOutline read = estimate::readOutline(draft_.input);
        if (!read.outline.empty()) corners_->setText(plan::fromUtf8(layout::cornersText(read.outline)));
    }
    labelDimensions();
    {
        const QSignalBlocker block(walls_);
        // Must precede changed(): readControls takes the walls from the table, so rows left from
        // before would overwrite the walls just worked out.
        fillWalls();
    }
    changed();
}

// Copies the controls into draft_. The shape itself is not read here but taken from draft_.shape,
// which shapeChosen or showRoom has set.
void RoomEditor::readControls() {
    estimate::RoomInput& room = draft_.input;
    room.name = name_->text().toStdString();
    if (mirrored_) return;  // the rest is the main window's
    room.job.length = length_->text().toStdString();
    room.job.width = width_->text().toStdString();
    // currentIndex is -1 when nothing is selected; max turns that into the first choice instead of
    // a value outside the enum.
    room.job.frame = layout::Frame(std::max(0, frame_->currentIndex()));
    room.job.base = layout::BaseCeiling(std::max(0, base_->currentIndex()));
    room.job.distance = layout::Distance(std::max(0, distance_->currentIndex()));
    for (int i = 0; i < 4; ++i) draft_.dimensions[std::size_t(i)] = dimensions_[std::size_t(i)]->text();
    room.walls.resize(std::size_t(walls_->rowCount()));
    for (int r = 0; r < walls_->rowCount(); ++r) {
        // A cell that has had no item set gives null, read here as an empty length and a left
        // turn.
        const QTableWidgetItem* length = walls_->item(r, 0);
        const QTableWidgetItem* turn = walls_->item(r, 1);
        room.walls[std::size_t(r)].length = length ? length->text().trimmed().toStdString() : std::string();
        room.walls[std::size_t(r)].turn = turn && turn->text() == kRight ? layout::Turn::Right : layout::Turn::Left;
    }
    // Walls left empty by passing over "По стенам" are no part of the room.
    if (draft_.shape != RoomShape::Walls &&
        std::all_of(room.walls.begin(), room.walls.end(), [](const estimate::WallText& w) { return w.length.empty(); }))
        room.walls.clear();
    // Dropped first and set again only for a template. One left over would make shapeOf take a
    // room given by corners for an L, T or U.
    room.shapeTemplate.reset();
    switch (draft_.shape) {
    case RoomShape::Rectangle: room.shape = estimate::Shape::Rectangle; break;
    case RoomShape::Walls: room.shape = estimate::Shape::Walls; break;
    case RoomShape::Corners:
        room.shape = estimate::Shape::Corners;
        room.corners = corners_->text().toStdString();
        break;
    default: {
        // A template is kept with its sizes and as its corners: a reader that knows no
        // templates reads those.
        room.shape = estimate::Shape::Corners;
        // Uses the dimensions copied from the fields further up, so that loop has to stay ahead of
        // the switch.
        room.shapeTemplate = templateText(draft_.shape, draft_.dimensions);
        const estimate::TemplateReading t = estimate::readTemplate(room.shapeTemplate->kind, room.shapeTemplate->sizes);
        // A template that cannot be read stores no corners, so those of an earlier, valid size do
        // not linger.
        room.corners =
            t.outline.error || t.outline.corners.empty() ? std::string() : layout::cornersText(t.outline.corners);
    }
    }
}

// The path of each user edit. The draft is read first, so the preview and the listener both get
// the new state; onChanged may be left unset.
void RoomEditor::changed() {
    if (filling_) return;
    readControls();
    showPreview();
    if (onChanged) onChanged(draft_);
}

// Draws from draft_ alone and does not look at the controls, so draft_ has to be up to date before
// the call.
void RoomEditor::showPreview() {
    if (draft_.shape == RoomShape::Walls) {
        std::vector<layout::WallEntry> walls;
        // An unreadable length is passed on as 0: "2.5" gives 2500 and "abc" gives 0. The wall
        // keeps its place in the list.
        for (const estimate::WallText& w : draft_.input.walls)
            walls.push_back({millimetresOf(plan::fromUtf8(w.length)).value_or(0), w.turn});
        const estimate::RoomOutline read = estimate::readOutline(draft_.input);
        // Refused walls go to the preview as typed, together with the reason, while accepted ones
        // are shown as the finished outline.
        const QString refusal = outlineRefusal(read);
        if (refusal.isEmpty()) preview_->showOutline(read.outline, {});
        else preview_->showWalls(walls, refusal);
        // Where the last wall ends against where the first began: the closing a builder checks.
        closing_->setText(plan::fromUtf8(estimate::wallsClosingSentence(draft_.input.walls)));
        return;
    }
    if (draft_.shape == RoomShape::Rectangle || draft_.shape == RoomShape::Corners) {
        const estimate::RoomOutline read = estimate::readOutline(draft_.input);
        preview_->showOutline(read.outline, outlineRefusal(read));
        return;
    }
    // Read from the dimensions and not through room.corners, which is empty for a refused
    // template; this way the reason for the refusal reaches the preview.
    const estimate::TemplateText shape = templateText(draft_.shape, draft_.dimensions);
    const estimate::TemplateReading t = estimate::readTemplate(shape.kind, shape.sizes);
    preview_->showOutline(t.outline.corners, plan::fromUtf8(t.refusal));
}

void RoomEditor::insertWall() {
    // Inserts below the current row, or at the end when no row is current: of three walls with row
    // 0 current the new one gets index 1, without a current row index 3. The same number indexes
    // table and draft, so rows and walls must correspond.
    const int at = walls_->currentRow() < 0 ? walls_->rowCount() : walls_->currentRow() + 1;
    draft_.input.walls.insert(draft_.input.walls.begin() + at, estimate::WallText{});
    fillWalls();
    // Puts the user in the length cell of the new wall, where typing starts the edit at once.
    walls_->setCurrentCell(at, 0);
    changed();
}

void RoomEditor::removeWall() {
    const int at = walls_->currentRow();
    if (at < 0 || at >= int(draft_.input.walls.size())) return;
    draft_.input.walls.erase(draft_.input.walls.begin() + at);
    fillWalls();
    // Keeps the selection at the same place, or on the new last row: removing row 3 of four
    // selects row 2. Once the table is empty the row is -1, no cell is current, and the next
    // insertWall starts at 0.
    walls_->setCurrentCell(std::min(at, walls_->rowCount() - 1), 0);
    changed();
}

// Returning true keeps the key from the table's own handling.
bool RoomEditor::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is edited its editor has the keys; these reach the table only between edits.
    if (watched == walls_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Insert) {
            insertWall();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            removeWall();
            return true;
        }
        if (key->key() == Qt::Key_Space && walls_->currentColumn() == 1) {
            // setText emits itemChanged, and the handler connected in the constructor calls
            // changed(), so no call is needed here.
            if (QTableWidgetItem* item = walls_->currentItem()) item->setText(item->text() == kRight ? kLeft : kRight);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui
