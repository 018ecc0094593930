/*
 * Keeps a job of several rooms and shows the selected one in an editor, a plan and a table of job
 * totals. The room drafts in rooms_ are the source: project_ is rebuilt from them for saving, and
 * job_ holds the estimates at the same indexes. An edit goes into rooms_, then through
 * syncProject, computeRoom, the list and the plan, and ends in setModified. A first room marked
 * mirrored takes its estimate from the main window's press. Questions and file dialogs open
 * without blocking, so whatever must follow an answer is passed along as a function.
 */
#include "ui/job_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "estimate/format.h"
#include "estimate/project.h"
#include "estimate/texts.h"
#include "plan/estimate.h"
#include "ui/outline_preview.h"
#include "ui/plan_window.h"
#include "ui/prices_dialog.h"

namespace ui {

namespace {

// Made afresh for each use and built in place in the caller, since a QSettings cannot be copied;
// the temporary hands its changes over for writing when it is destroyed.
QSettings programSettings() { return QSettings(QStringLiteral("ceilcalc"), QStringLiteral("ceilcalc")); }
const QString kRecentKey = QStringLiteral("project/recent");
const QString kFilter = QStringLiteral("Объект ceilcalc (*.ceilcalc.json);;JSON (*.json)");

QString roomName(int number) { return QStringLiteral("Комната %1").arg(number); }

}  // namespace

// A name already ending in .json, in upper or lower case, is kept. Otherwise one trailing dot goes
// before the suffix is added, so "flat" and "flat." give the same file name.
QString withProjectSuffix(const QString& path) {
    if (path.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive)) return path;
    QString stem = path;
    if (stem.endsWith(QLatin1Char('.'))) stem.chop(1);
    return stem + plan::fromUtf8(estimate::kProjectSuffix);
}

// The limit is applied on reading as well as on writing, so a longer stored list is cut too; a
// missing key gives an empty list.
QStringList recentProjects() {
    QStringList list = programSettings().value(kRecentKey).toStringList();
    while (list.size() > kRecentFiles) list.removeLast();
    return list;
}

// The absolute path makes one file compare equal however it was reached, and keeps it valid from
// another working directory. A path already listed moves to the front: A, B, C becomes B, A, C
// when B is remembered.
void rememberProject(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList list = recentProjects();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kRecentFiles) list.removeLast();
    programSettings().setValue(kRecentKey, list);
}

// Builds the widgets and their connections but no room: rooms_ stays empty until a press, an
// opened file, a new job or an added room fills it. The list's row signal is connected near the
// end, when the editor and plan it updates exist.
JobWindow::JobWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("JobWindow"));
    // Nine tenths of the available screen, up to 1400 by 800: an available width of 1366 gives
    // 1229. The fixed size stands in when there is no screen to ask.
    const QSize screenSize = screen() ? screen()->availableGeometry().size() : QSize(1400, 800);
    resize(std::min(1400, screenSize.width() * 9 / 10), std::min(800, screenSize.height() * 9 / 10));
    // Never squeezed beside the main window narrower than the plan window used to be: below
    // that it goes over the main window, cascaded, and scrolls where the screen is smaller.
    setMinimumWidth(std::min(860, screenSize.width()));

    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(QStringLiteral("&Файл"));
    auto action = [this, file](const QString& text, const QKeySequence& keys, auto slot) {
        QAction* a = file->addAction(text);
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);  // the keys work with the menu closed
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(QStringLiteral("&Новый объект"), QKeySequence::New, [this] { askThen([this] { newJob(); }); });
    // No askThen here, unlike the line above: open() asks about unsaved changes itself.
    action(QStringLiteral("&Открыть…"), QKeySequence::Open, [this] { open(); });
    recent_ = file->addMenu(QStringLiteral("&Недавние"));
    recent_->setObjectName(QStringLiteral("RecentMenu"));
    // Read again at each opening, because the stored list may have changed since the last filling.
    connect(recent_, &QMenu::aboutToShow, this, [this] { fillRecent(); });
    action(QStringLiteral("&Сохранить"), QKeySequence::Save, [this] { save(); });
    action(QStringLiteral("Сохранить &как…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { saveAs(); });
    file->addSeparator();
    action(QStringLiteral("&Закрыть"), QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    // Also filled now, so that the submenu starts out disabled when there is nothing in it.
    fillRecent();

    // Left: the rooms and the selected room's editor.
    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    auto* nameRow = new QHBoxLayout;
    auto* jobName = new QLineEdit(left);
    jobName->setObjectName(QStringLiteral("JobName"));
    jobName->setPlaceholderText(QStringLiteral("Без имени"));
    jobName->setAccessibleName(QStringLiteral("Название объекта"));
    auto* jobNameLabel = new QLabel(QStringLiteral("Объект:"), left);
    jobNameLabel->setBuddy(jobName);
    nameRow->addWidget(jobNameLabel);
    nameRow->addWidget(jobName, 1);
    // textEdited is emitted for typing but not for setText or clear, so filling in the name of an
    // opened or new job does not mark it modified.
    connect(jobName, &QLineEdit::textEdited, this, [this](const QString& text) {
        project_.name = text.toStdString();
        job_.name = project_.name;
        setModified(true);
    });
    list_ = new QListWidget(left);
    list_->setObjectName(QStringLiteral("RoomList"));
    list_->setAccessibleName(QStringLiteral("Комнаты объекта"));
    list_->setToolTip(QStringLiteral("Комнаты объекта с их площадью. Del — удалить, F2 — переименовать"));
    list_->setAccessibleDescription(list_->toolTip());
    list_->setMaximumHeight(160);
    auto* listLabel = new QLabel(QStringLiteral("Комнаты:"), left);
    listLabel->setBuddy(list_);

    struct Button {
        QString caption, name, tip;
        std::function<void()> slot;
    };
    // The order matters: refreshList enables and disables buttons 3, 4 and 5 by index, which are
    // remove, up and down.
    const Button buttons[] = {
        {QStringLiteral("&Добавить"), QStringLiteral("AddRoom"), QStringLiteral("Новая прямоугольная комната"),
         [this] { addRoom(); }},
        {QStringLiteral("Копи&я"), QStringLiteral("CopyRoom"), QStringLiteral("Копия выбранной комнаты"),
         [this] { duplicateRoom(); }},
        {QStringLiteral("Пере&именовать"), QStringLiteral("RenameRoom"), QStringLiteral("Название комнаты (F2)"),
         [this] { renameRoom(); }},
        {QStringLiteral("&Удалить"), QStringLiteral("RemoveRoom"), QStringLiteral("Удалить комнату (Del)"),
         [this] { removeRoom(); }},
        {QStringLiteral("Вв&ерх"), QStringLiteral("RoomUp"), QStringLiteral("Поднять комнату в списке"),
         [this] { moveRoom(-1); }},
        {QStringLiteral("Вни&з"), QStringLiteral("RoomDown"), QStringLiteral("Опустить комнату в списке"),
         [this] { moveRoom(1); }},
    };
    auto* grid = new QGridLayout;
    int index = 0;
    for (const Button& b : buttons) {
        auto* button = new QPushButton(b.caption, left);
        button->setObjectName(b.name);
        button->setToolTip(b.tip);
        button->setAccessibleDescription(b.tip);
        connect(button, &QPushButton::clicked, this, b.slot);
        // Three buttons to a row: index 4 lands in row 1, column 1.
        grid->addWidget(button, index / 3, index % 3);
        buttons_.push_back(button);
        ++index;
    }
    editor_ = new RoomEditor(left);
    editor_->onChanged = [this](const RoomDraft& draft) { roomEdited(draft); };
    leftColumn->addLayout(nameRow);
    leftColumn->addWidget(listLabel);
    leftColumn->addWidget(list_);
    leftColumn->addLayout(grid);
    leftColumn->addWidget(editor_, 1);

    // Right: the selected room's plan and tables, and the job's totals as one more tab.
    plan_ = new PlanWindow(this, PlanWindow::Embedded);
    // A job of one room is reported as none. With more rooms each call prices the job again, so
    // the plan window sees the current price book.
    plan_->jobOf = [this]() -> const estimate::JobEstimate* { return rooms_.size() > 1 ? &pricedJob() : nullptr; };
    // A layout remade in the plan window arrives with its estimate already computed. It is stored
    // in both the draft and job_, so computeRoom is not needed and just the totals are summed
    // again.
    plan_->onRelayout = [this](const estimate::Estimate& e, const layout::Settings& settings) {
        const int i = selected();
        if (i < 0) return;
        rooms_[std::size_t(i)].draft.input.job.settings = settings;
        job_.rooms[std::size_t(i)].estimate = e;
        job_.rooms[std::size_t(i)].input.job.settings = settings;
        syncProject();
        estimate::totalUp(job_);
        fillTotals();
        if (!rooms_[std::size_t(i)].mirrored || rooms_.size() > 1 || !path_.isEmpty()) setModified(true);
    };
    plan_->onPricesChanged = [this] { fillTotals(); };
    auto* totalsPage = new QWidget(this);
    auto* totalsColumn = new QVBoxLayout(totalsPage);
    // One row for each material and a last one for the money; fillTotals writes by these row and
    // column numbers, so a change here must be made there too.
    totals_ = new QTableWidget(layout::kMaterialCount + 1, 6, totalsPage);
    totals_->setObjectName(QStringLiteral("JobTotals"));
    totals_->setHorizontalHeaderLabels({QStringLiteral("Материал"), QStringLiteral("По норме"),
                                        QStringLiteral("По раскладке"), plan::fromUtf8(plan::kBuyColumn),
                                        plan::fromUtf8(plan::kPriceColumn), plan::fromUtf8(plan::kCostColumn)});
    totals_->horizontalHeaderItem(2)->setToolTip(
        QStringLiteral("Профили — хлысты, разложенные на весь объект сразу: обрезки одной комнаты идут в другую"));
    totals_->verticalHeader()->hide();
    totals_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table instead of walking through its cells.
    totals_->setTabKeyNavigation(false);
    totals_->setWordWrap(false);
    totals_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    totals_->setAccessibleName(QStringLiteral("Итого по объекту: материалы по норме и по раскладке, к покупке"));
    totals_->setAccessibleDescription(QStringLiteral("Сумма по всем комнатам; последняя строка — «Итого» в деньгах"));
    totalsNote_ = new QLabel(totalsPage);
    totalsNote_->setObjectName(QStringLiteral("TotalsNote"));
    totalsNote_->setWordWrap(true);
    auto* jobEstimate = new QPushButton(QStringLiteral("С&мета по объекту…"), totalsPage);
    jobEstimate->setObjectName(QStringLiteral("JobEstimateButton"));
    jobEstimate->setToolTip(QStringLiteral("Смета всех комнат и итог: просмотр, печать, PDF"));
    jobEstimate->setAccessibleDescription(jobEstimate->toolTip());
    connect(jobEstimate, &QPushButton::clicked, this, [this] { previewJob(); });
    totalsColumn->addWidget(totalsNote_);
    totalsColumn->addWidget(totals_, 1);
    auto* totalsButtons = new QHBoxLayout;
    totalsButtons->addWidget(jobEstimate);
    totalsButtons->addStretch(1);
    totalsColumn->addLayout(totalsButtons);
    plan_->tabs().addTab(totalsPage, QStringLiteral("Ито&го по объекту"));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(plan_);
    // Extra width goes to the plan alone when the window grows; the rooms' side keeps its size.
    splitter->setStretchFactor(1, 1);
    // On a laptop's 1366 px the rooms' side takes no more than it needs, so that the plan's
    // table shows its money beside the drawing.
    const int roomsSide = screenSize.width() < 1600 ? std::max(300, left->minimumSizeHint().width()) : 380;
    // The two sides share the window's width: with 300 px for the rooms, a window of 1229 px
    // leaves 929 px for the plan.
    splitter->setSizes({roomsSide, width() - roomsSide});
    // On a screen smaller than both sides' least sizes (1366 x 768 at 150 %) the window still
    // fits the screen and scrolls.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("JobScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // No Tab stop of its own: Tab goes to the controls, and the area scrolls to the focused one.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setAccessibleName(QStringLiteral("Окно объекта"));
    scroll->setWidget(splitter);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    // Set on the layout rather than put inside the scroll area, so the menu stays in view while
    // the contents scroll.
    main->setMenuBar(bar);
    main->addWidget(scroll);

    // Each call continues from the widget where the previous one ended. The chain is set after
    // everything is placed, because setTabOrder needs both widgets in the same window.
    setTabOrder(jobName, list_);
    setTabOrder(list_, buttons_[0]);
    for (std::size_t i = 0; i + 1 < buttons_.size(); ++i) setTabOrder(buttons_[i], buttons_[i + 1]);
    setTabOrder(buttons_.back(), &editor_->nameEdit());

    // A change of row by mouse, keys or code shows that room. Where the list is updated under a
    // signal blocker nothing arrives here, and showSelected has to be called by hand.
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showSelected(); });
    auto listKey = [this](const QKeySequence& keys, auto slot) {
        auto* s = new QShortcut(keys, list_);
        // The keys work just while the list itself has the focus, so Del in a text field still
        // deletes text and not a room.
        s->setContext(Qt::WidgetShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    listKey(QKeySequence(Qt::Key_Delete), [this] { removeRoom(); });
    listKey(QKeySequence(Qt::Key_F2), [this] { renameRoom(); });
    updateTitle();
}

JobWindow::~JobWindow() = default;

// With rooms but no current row, as before the list is first filled, the first room counts as
// selected; -1 means there are no rooms. With three rooms, row -1 gives 0.
int JobWindow::selected() const {
    const int row = list_->currentRow();
    return row >= 0 && row < int(rooms_.size()) ? row : (rooms_.empty() ? -1 : 0);
}

// The number goes into the name and nothing else. Rooms are told apart by their index, so names
// are not checked for duplicates.
RoomDraft JobWindow::newDraft(int number) const {
    RoomDraft draft;
    draft.input.name = roomName(number).toStdString();
    // The frame, base and distance of the first room: a flat is mostly one ceiling system.
    if (!rooms_.empty()) {
        const estimate::JobInput& first = rooms_.front().draft.input.job;
        draft.input.job.frame = first.frame;
        draft.input.job.base = first.base;
        draft.input.job.distance = first.distance;
        draft.input.job.settings = first.settings;
    }
    return draft;
}

layout::Settings JobWindow::firstRoomSettings() const {
    return rooms_.empty() ? layout::Settings{} : rooms_.front().draft.input.job.settings;
}

// Takes over an estimate pressed in the main window, which must not be null. The first press
// creates the mirrored room; later ones replace its input, recompute it and leave the other rooms'
// inputs alone.
void JobWindow::showPress(std::shared_ptr<estimate::Estimate> estimate) {
    press_ = std::move(estimate);
    if (rooms_.empty()) {
        Room first{newDraft(1), true};
        rooms_.push_back(first);
    }
    Room& first = rooms_.front();
    if (!first.mirrored) return;  // an opened job whose first room is not a rectangle
    estimate::JobInput& input = first.draft.input.job;
    // Compared before the input is overwritten below, so pressing again with the same values does
    // not mark the job modified.
    const bool changed = input.length != press_->input.length || input.width != press_->input.width ||
                         input.frame != press_->input.frame || input.base != press_->input.base ||
                         input.distance != press_->input.distance;
    input = press_->input;
    first.draft.input.shape = estimate::Shape::Rectangle;
    first.draft.shape = RoomShape::Rectangle;
    syncProject();
    computeRoom(0);
    refreshList();
    // refreshList works with the list's signals blocked, so the editor and plan are updated by
    // hand, and just when this room is the one on screen.
    if (selected() == 0) showSelected();
    // A lone first room in a job without a file is not marked, so a plain press in the main window
    // brings no question about saving.
    if (changed && (rooms_.size() > 1 || !path_.isEmpty())) setModified(true);
}

// The flag is kept even while another room is shown; showSelected applies it when the first room
// comes back on screen.
void JobWindow::setFirstRoomStale(bool stale) {
    firstStale_ = stale;
    if (selected() == 0 && !rooms_.empty() && rooms_.front().mirrored) plan_->setStale(stale);
}

// Must follow every change to rooms_ and come before saving, because the file is written from
// project_. It copies the inputs; the editor's own parts of a draft stay behind.
void JobWindow::syncProject() {
    project_.rooms.clear();
    for (const Room& r : rooms_) project_.rooms.push_back(r.draft.input);
    job_.name = project_.name;
}

void JobWindow::computeRoom(int index) {
    // After a room was added, removed or moved every room again, else the one edited; the main
    // window's room is its press's estimate (norms as the main window showed them, its layout
    // already computed once for everyone).
    const bool all = job_.rooms.size() != rooms_.size();
    // The sizes were compared before this line makes them equal. A room inserted in the middle
    // shifts those after it while resize adds space at the end, so after such a change no old
    // estimate can be matched by index.
    job_.rooms.resize(rooms_.size());
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        if (!all && int(i) != index) continue;
        estimate::RoomEstimate room;
        // Without a press yet, even a mirrored room is computed like the others.
        if (rooms_[i].mirrored && press_) {
            room.input = rooms_[i].draft.input;
            room.outline = estimate::readOutline(room.input);
            room.estimate = *press_;
        } else {
            // The room is sent through the job calculation as a project of its own, so one edited
            // room does not cost a computation of the whole job.
            estimate::Project one;
            one.name = project_.name;
            one.rooms = {rooms_[i].draft.input};
            room = std::move(estimate::makeJobEstimate(one, estimate::today()).rooms.front());
        }
        job_.rooms[i] = std::move(room);
    }
    job_.name = project_.name;
    job_.date = estimate::today();
    // Totals are summed from all rooms even when one was computed, then priced and shown by
    // fillTotals.
    estimate::totalUp(job_);
    fillTotals();
}

// Prices job_ in place and returns a reference to it, not a copy. Each use calls it again, so new
// prices take effect without any layout being recomputed.
const estimate::JobEstimate& JobWindow::pricedJob() {
    estimate::priceJob(job_, PriceBook::instance().list(), PriceBook::instance().buyFrom());
    return job_;
}

// Rows are added or removed at the end and then renamed, which keeps the current row. Needs at
// least one room, since the clamp below would otherwise get an upper bound under its lower one;
// the callers see to that.
void JobWindow::refreshList() {
    // Without the blocker a row change here would call showSelected, which calls this method
    // again.
    const QSignalBlocker block(list_);
    const int current = list_->currentRow();
    while (list_->count() > int(rooms_.size())) delete list_->takeItem(list_->count() - 1);
    while (list_->count() < int(rooms_.size())) list_->addItem(QString());
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        const QString name = plan::fromUtf8(rooms_[i].draft.input.name);
        QString area;
        // A room whose estimate is not there yet is listed with no area.
        if (i < job_.rooms.size()) {
            const estimate::RoomEstimate& r = job_.rooms[i];
            area = r.outline.refused() || estimate::refused(r.estimate)
                       ? QStringLiteral("размеры не приняты")
                       : plan::fromUtf8(r.estimate.area) + QStringLiteral(" м²");
        }
        // Both texts go into one arg call, so a "%2" typed in a room's name is not taken for a
        // placeholder.
        list_->item(int(i))->setText(
            QStringLiteral("%1 — %2").arg(name.isEmpty() ? QStringLiteral("(без названия)") : name, area));
    }
    list_->setCurrentRow(std::clamp(current, 0, int(rooms_.size()) - 1));
    const bool many = rooms_.size() > 1;
    // These three lines match the checks in removeRoom and moveRoom. With three rooms and a
    // mirrored first one, row 0 can be neither removed nor moved, row 1 can go down and row 2 can
    // go up.
    buttons_[3]->setEnabled(many && !(selected() == 0 && rooms_.front().mirrored));
    buttons_[4]->setEnabled(selected() > 0 && !(selected() == 1 && rooms_.front().mirrored));
    buttons_[5]->setEnabled(selected() + 1 < int(rooms_.size()) && !(selected() == 0 && rooms_.front().mirrored));
}

// job_ must already have an estimate at this index, so callers compute a room before they select
// it. refreshList comes first to set the buttons for the new selection.
void JobWindow::showSelected() {
    const int i = selected();
    if (i < 0) return;
    refreshList();
    editor_->showRoom(rooms_[std::size_t(i)].draft, rooms_[std::size_t(i)].mirrored);
    // The press is shared with the plan window, while other rooms are shown as a copy of their
    // estimate; a layout remade on such a copy comes back through onRelayout.
    const bool first = i == 0 && rooms_.front().mirrored && press_;
    plan_->setSettings(rooms_[std::size_t(i)].draft.input.job.settings);
    // The main window's room is its press's own estimate: a setting changed here changes it.
    plan_->showEstimate(first ? press_ : std::make_shared<estimate::Estimate>(job_.rooms[std::size_t(i)].estimate));
    plan_->setStale(first && firstStale_);
    sayOutlineRefusal(i);
}

void JobWindow::sayOutlineRefusal(int index) {
    // A refused outline: the plan says why in the editor's words, not the rectangle's.
    const estimate::RoomOutline& outline = job_.rooms[std::size_t(index)].outline;
    // Must run after showEstimate, since it replaces what that put in the view and summary. A
    // refused rectangle keeps the plan window's own message.
    if (!outline.refused() || rooms_[std::size_t(index)].draft.shape == RoomShape::Rectangle) return;
    const QString why = outlineRefusal(outline);
    plan_->view().showLayout(nullptr, why);
    plan_->summary().setText(QStringLiteral("Раскладка не построена: ") + why);
}

// Follows the same steps as other changes but does not call showRoom, so the fields are not
// refilled while the user is typing in them.
void JobWindow::roomEdited(const RoomDraft& draft) {
    const int i = selected();
    if (i < 0) return;
    rooms_[std::size_t(i)].draft = draft;
    syncProject();
    computeRoom(i);
    refreshList();
    plan_->showEstimate(i == 0 && rooms_.front().mirrored && press_
                            ? press_
                            : std::make_shared<estimate::Estimate>(job_.rooms[std::size_t(i)].estimate));
    sayOutlineRefusal(i);
    setModified(true);
}

// Does the rest through the row signal; choosing the row that is already current emits nothing.
void JobWindow::selectRoom(int index) { list_->setCurrentRow(index); }

void JobWindow::addRoom() {
    rooms_.push_back(Room{newDraft(int(rooms_.size()) + 1), false});
    syncProject();
    // Computed before the row is selected below, because selecting shows the room and reads its
    // estimate. The new room makes the sizes differ, so every room is computed.
    computeRoom(int(rooms_.size()) - 1);
    refreshList();
    list_->setCurrentRow(int(rooms_.size()) - 1);
    setModified(true);
    // Straight into its name, then Tab to its sizes.
    editor_->nameEdit().setFocus(Qt::OtherFocusReason);
    editor_->nameEdit().selectAll();
}

void JobWindow::duplicateRoom() {
    const int i = selected();
    if (i < 0) return;
    // Copied before the insertion, which may move the vector's elements. The copy is not mirrored,
    // even when its source is, so it is edited and computed here like an ordinary room.
    Room copy{rooms_[std::size_t(i)].draft, false};
    copy.draft.input.name += QStringLiteral(" (копия)").toStdString();
    rooms_.insert(rooms_.begin() + i + 1, copy);
    syncProject();
    computeRoom(i + 1);
    refreshList();
    list_->setCurrentRow(i + 1);
    setModified(true);
}

// Moves the focus to the editor's name field and selects its text; no room is changed at this
// point.
void JobWindow::renameRoom() {
    editor_->nameEdit().setFocus(Qt::ShortcutFocusReason);
    editor_->nameEdit().selectAll();
}

void JobWindow::removeRoom() {
    const int i = selected();
    // The main window's room stays: it is typed there.
    if (i < 0 || rooms_.size() < 2 || (i == 0 && rooms_.front().mirrored)) return;
    rooms_.erase(rooms_.begin() + i);
    syncProject();
    // The index has no effect here: one estimate too many in job_ makes every room be computed.
    computeRoom(0);
    {
        const QSignalBlocker block(list_);
        // The row is taken out under the blocker, because removing the current row would otherwise
        // call showSelected halfway through.
        delete list_->takeItem(i);
    }
    refreshList();
    // The next room moves into the gap, or the new last one is chosen: removing row 2 of three
    // gives min(2, 1) = 1. The row number may stay the same and emit no signal, hence the explicit
    // showSelected.
    list_->setCurrentRow(std::min(i, int(rooms_.size()) - 1));
    showSelected();
    setModified(true);
}

void JobWindow::moveRoom(int by) {
    const int i = selected(), to = i + by;
    if (i < 0 || to < 0 || to >= int(rooms_.size())) return;
    if (rooms_.front().mirrored && (i == 0 || to == 0)) return;  // the main window's room stays first
    std::swap(rooms_[std::size_t(i)], rooms_[std::size_t(to)]);
    // The estimate moves together with its draft, so both keep the same index and no room needs
    // computing.
    std::swap(job_.rooms[std::size_t(i)], job_.rooms[std::size_t(to)]);
    syncProject();
    estimate::totalUp(job_);
    fillTotals();
    refreshList();
    // The selection follows the moved room, and the row signal shows it again.
    list_->setCurrentRow(to);
    setModified(true);
}

// Prices the job first, then writes the note and the table. If no room was accepted, the note is
// still written and the table stays cleared under its headers.
void JobWindow::fillTotals() {
    pricedJob();
    // The totals priced as one room would be: a copy of a room's estimate with the job's counts.
    const estimate::RoomEstimate* any = nullptr;
    // The first accepted room serves as a pattern for what all rooms share, such as the material
    // names; its counts, prices and layout bars are replaced below.
    for (const estimate::RoomEstimate& r : job_.rooms)
        if (!estimate::refused(r.estimate) && !r.outline.refused()) {
            any = &r;
            break;
        }
    totals_->clearContents();
    // The counted rooms' size, as the job's estimate states it, then the rooms left out by name.
    const estimate::JobSize size = estimate::jobSize(job_);
    QString note = plan::fromUtf8(estimate::fill(
        estimate::texts::JobTotalsFacts,
        {std::to_string(size.rooms), estimate::squareMetres(size.area), estimate::metres(size.perimeter)}));
    // With one of three rooms refused the size counts 2, not 3, so the note names the room left
    // out instead of explaining the bars.
    note += size.rooms == int(rooms_.size())
                ? QStringLiteral(" Профили по раскладке — хлысты на весь объект сразу.")
                : QLatin1Char(' ') + plan::fromUtf8(estimate::fill(estimate::texts::JobRoomsLeftOut,
                                                                   {estimate::leftOut(job_)}));
    totalsNote_->setText(rooms_.empty() ? QString() : note);
    if (!any) return;
    estimate::Estimate total = any->estimate;
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        const estimate::TotalRow& t = job_.total[std::size_t(r)];
        estimate::Row& row = total.rows[std::size_t(r)];
        row.byNorm = t.byNorm;
        row.byLayout = t.byLayout;
        // The bar is kept just where a layout count exists. In the same way a material without a
        // norm count gets an empty quantity rather than a zero.
        row.layoutBar = t.byLayout ? t.layoutBar : 0;
        row.quantity = t.byNorm ? std::to_string(*t.byNorm) : std::string();
    }
    total.prices = job_.prices;
    total.buyFrom = job_.buyFrom;
    const estimate::Purchase purchase = plan::purchaseOf(total);
    auto put = [this](int r, int c, const QString& text, bool bold = false) { setCell(*totals_, r, c, text, bold); };
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        const estimate::Row& row = total.rows[std::size_t(r)];
        const estimate::PriceEntry& entry = total.prices.entries[std::size_t(r)];
        put(r, 0, plan::fromUtf8(row.name).trimmed());
        put(r, 1, plan::normCell(row));
        put(r, 2, plan::layoutCell(row));
        // When no purchase can be worked out, the buy and cost cells are blank but the price is
        // still shown.
        put(r, 3, purchase.available ? plan::buyCell(std::size_t(r), purchase.rows[std::size_t(r)], entry) : QString());
        put(r, 4, plan::priceCell(entry));
        put(r, 5, purchase.available ? plan::costCell(purchase.rows[std::size_t(r)]) : QString());
    }
    // The row after the last material; its two count columns and its price column stay empty.
    const int last = layout::kMaterialCount;
    put(last, 0, plan::fromUtf8(plan::kTotalRow), true);
    put(last, 3, plan::unpricedCell(purchase), true);
    put(last, 5, plan::totalCell(purchase), true);
}

// Qt's window flag is the one record of unsaved changes, and askThen and closeEvent read it. The
// title is rebuilt even if the flag stays the same, because the name or path may have changed.
void JobWindow::setModified(bool modified) {
    setWindowModified(modified);
    updateTitle();
}

// The job's own name comes first, then the file's name without the project suffix, then a fixed
// text for a job with neither.
void JobWindow::updateTitle() {
    QString name = plan::fromUtf8(project_.name).trimmed();
    if (name.isEmpty() && !path_.isEmpty()) {
        name = QFileInfo(path_).fileName();
        const QString suffix = plan::fromUtf8(estimate::kProjectSuffix);
        if (name.endsWith(suffix, Qt::CaseInsensitive)) name.chop(suffix.size());
    }
    if (name.isEmpty()) name = QStringLiteral("Без имени");
    // Qt shows the [*] mark as an asterisk while the window is modified and hides it otherwise.
    setWindowTitle(name + QStringLiteral("[*] — ceilcalc"));
}

// open() returns at once and the box deletes itself when closed, so the returned pointer must not
// be kept beyond that.
QMessageBox* JobWindow::message(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("ceilcalc"), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ProjectMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

// On failure the path, the recent list and the modified mark stay as they were, and false stops
// whatever the caller meant to do after saving.
bool JobWindow::saveTo(const QString& path) {
    syncProject();
    if (const std::optional<std::string> error =
            estimate::saveProject(QDir::toNativeSeparators(path).toStdString(), project_)) {
        message(QStringLiteral("Объект не сохранён в файл «%1»: %2")
                    .arg(QDir::toNativeSeparators(path), plan::fromUtf8(*error)));
        return false;
    }
    path_ = path;
    rememberProject(path);
    fillRecent();
    setModified(false);
    return true;
}

// Replaces the whole job. Each draft's shape and dimensions are worked out from its input, and the
// first room is then handed to the main window where it qualifies.
void JobWindow::adopt(estimate::Project project, const QString& path) {
    project_ = std::move(project);
    path_ = path;
    rooms_.clear();
    for (const estimate::RoomInput& room : project_.rooms) {
        Room r;
        r.draft.input = room;
        r.draft.shape = shapeOf(room);
        r.draft.dimensions = dimensionsOf(room);
        rooms_.push_back(r);
    }
    // The first room is the main window's again where it can be: a rectangle's texts go there.
    const bool mirror = !rooms_.empty() && rooms_.front().draft.shape == RoomShape::Rectangle && onFirstRoomOpened;
    if (mirror) rooms_.front().mirrored = true;
    job_.rooms.clear();  // computed below, the first room from the main window's press
    syncProject();
    if (mirror) onFirstRoomOpened(rooms_.front().draft.input.job);  // presses "Расчёт!": showPress
    // A press made by the call above has already computed all rooms. If none came, job_ is still
    // empty and they are computed here.
    if (job_.rooms.size() != rooms_.size()) computeRoom(0);
    // Blocked until the end of the method, so the clearing and refilling show no room halfway;
    // showSelected is called once by hand.
    const QSignalBlocker block(list_);
    list_->clear();
    refreshList();
    list_->setCurrentRow(0);
    showSelected();
    if (QLineEdit* name = findChild<QLineEdit*>(QStringLiteral("JobName")))
        name->setText(plan::fromUtf8(project_.name));
    // Comes last because the press above may have marked the job modified, its path being already
    // set.
    setModified(false);
}

// The current job stays untouched unless the file is read and has at least one room, which the
// list and editor need. Unsaved changes must be asked about before the call.
bool JobWindow::openFile(const QString& path) {
    const estimate::ProjectReading reading = estimate::loadProject(QDir::toNativeSeparators(path).toStdString());
    if (!reading.project || reading.project->rooms.empty()) {
        const QString why = reading.error ? plan::fromUtf8(estimate::projectErrorSentence(*reading.error))
                                          : QStringLiteral("В объекте нет ни одной комнаты.");
        message(QStringLiteral("Файл «%1» не открыт. %2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    adopt(*reading.project, path);
    rememberProject(path);
    fillRecent();
    return true;
}

// What is passed in runs after a successful save; a failed write or a cancelled file dialog drops
// it.
void JobWindow::save(std::function<void()> then) {
    if (path_.isEmpty()) {
        saveAs(std::move(then));
        return;
    }
    if (saveTo(path_) && then) then();
}

// Returns before a name is chosen; the saving happens in the slot below. Cancelling emits no
// fileSelected, so then nothing is saved or continued.
void JobWindow::saveAs(std::function<void()> then) {
    auto* dialog =
        new QFileDialog(this, QStringLiteral("Сохранить объект"), path_.isEmpty() ? saveFolder() : path_, kFilter);
    dialog->setObjectName(QStringLiteral("ProjectSaveDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("ceilcalc.json"));
    if (path_.isEmpty()) {
        const QString stem = project_.name.empty() ? QStringLiteral("объект") : plan::fromUtf8(project_.name);
        dialog->selectFile(stem + plan::fromUtf8(estimate::kProjectSuffix));
    }
    connect(dialog, &QFileDialog::fileSelected, this, [this, then](const QString& chosen) {
        // Applied whatever suffix the dialog added itself, so saving and the recent list use the
        // same complete name.
        const QString path = withProjectSuffix(chosen);
        rememberSaveFolder(path);
        if (saveTo(path) && then) then();
    });
    dialog->open();
}

void JobWindow::open() {
    askThen([this] {
        auto* dialog = new QFileDialog(this, QStringLiteral("Открыть объект"),
                                       path_.isEmpty() ? saveFolder() : QFileInfo(path_).absolutePath(), kFilter);
        dialog->setObjectName(QStringLiteral("ProjectOpenDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
            rememberSaveFolder(path);
            openFile(path);
        });
        dialog->open();
    });
}

void JobWindow::newJob() {
    // Only the main window's room remains.
    estimate::Project fresh;
    // Taken before rooms_ is cut down, since project_ is replaced by this fresh one.
    if (!rooms_.empty() && rooms_.front().mirrored) fresh.rooms.push_back(rooms_.front().draft.input);
    project_ = fresh;
    path_.clear();
    // Three rooms with a mirrored first shrink to that one. Otherwise all go, and a single default
    // room is added below, not mirrored.
    if (rooms_.size() > 1) rooms_.resize(rooms_.front().mirrored ? 1 : 0);
    if (!rooms_.empty() && !rooms_.front().mirrored) rooms_.clear();
    if (rooms_.empty()) rooms_.push_back(Room{newDraft(1), false});
    syncProject();
    // Emptied so that computeRoom sees different sizes and drops the old estimates.
    job_.rooms.clear();
    computeRoom(0);
    if (QLineEdit* name = findChild<QLineEdit*>(QStringLiteral("JobName"))) name->clear();
    list_->clear();
    refreshList();
    list_->setCurrentRow(0);
    showSelected();
    setModified(false);
}

void JobWindow::fillRecent() {
    recent_->clear();
    const QStringList files = recentProjects();
    for (int i = 0; i < files.size(); ++i) {
        // Copied into both functions below, because the question may be answered after this menu
        // has been cleared and refilled.
        const QString path = files[i];
        // The path is put in last, so a percent sign in it is not read as a placeholder; the
        // number doubles as the item's access key.
        QAction* a = recent_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        connect(a, &QAction::triggered, this, [this, path] { askThen([this, path] { openFile(path); }); });
    }
    recent_->setEnabled(!files.isEmpty());
}

// Runs the given step at once when nothing is unsaved. Otherwise it returns with the question
// open, and the step follows on Save, if the saving succeeds, or on Discard; Cancel drops it.
void JobWindow::askThen(std::function<void()> proceed) {
    if (!isWindowModified()) {
        proceed();
        return;
    }
    // windowTitle() returns the raw text, so its [*] mark is taken out for the box's title.
    auto* ask = new QMessageBox(QMessageBox::Question, windowTitle().replace(QStringLiteral("[*]"), QString()),
                                QStringLiteral("В объекте есть несохранённые изменения. Сохранить их?"),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    ask->setObjectName(QStringLiteral("UnsavedQuestion"));
    ask->button(QMessageBox::Save)->setText(QStringLiteral("&Сохранить"));
    ask->button(QMessageBox::Discard)->setText(QStringLiteral("&Не сохранять"));
    ask->button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    ask->setDefaultButton(QMessageBox::Save);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    connect(ask, &QMessageBox::finished, this, [this, ask, proceed] {
        const QMessageBox::StandardButton answer = ask->standardButton(ask->clickedButton());
        if (answer == QMessageBox::Save) save(proceed);
        else if (answer == QMessageBox::Discard) proceed();
    });
    ask->open();
}

// Closing a modified window takes two passes: the first is refused and asks, and the answer calls
// close() again with closing_ set, which is accepted without another question.
void JobWindow::closeEvent(QCloseEvent* event) {
    if (closing_ || !isWindowModified()) {
        // Reset so that the window asks again if it is shown and changed later.
        closing_ = false;
        event->accept();
        // Queued, so the callback runs after this event is finished. It is checked again then,
        // since it may have been cleared meanwhile.
        if (onClosed) QMetaObject::invokeMethod(this, [this] { if (onClosed) onClosed(); }, Qt::QueuedConnection);
        return;
    }
    event->ignore();
    askThen([this] {
        // Not saved: the job goes back to the main window's room alone, as a new window would be.
        if (isWindowModified()) newJob();
        closing_ = true;
        close();
    });
}

// A single room goes through the plan window's own button, found by its object name, so that name
// must stay the same there. More rooms are priced anew and previewed together.
void JobWindow::previewJob() {
    if (rooms_.size() <= 1 && !job_.rooms.empty()) {
        // A job of one room prints as the plan window always has.
        plan_->findChild<QPushButton*>(QStringLiteral("PreviewButton"))->click();
        return;
    }
    previewJobEstimate(pricedJob(), this);
}

}  // namespace ui
