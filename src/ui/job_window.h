#pragma once
// The job window: the rooms of a job (add, copy, rename, delete, reorder), the editor of the
// selected room with its outline's preview, that room's plan and tables, and the job's totals;
// the job saved to and opened from a project file. Its first room is the main window's room,
// kept in step with every press of "Расчёт!".

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "estimate/estimate.h"
#include "estimate/room.h"
#include "ui/room_editor.h"

class QLabel;
class QListWidget;
class QMenu;
class QMessageBox;
class QPushButton;
class QTableWidget;

namespace ui {

class PlanWindow;

// The path a project save dialog returned, with the project file's suffix where it has none.
QString withProjectSuffix(const QString& path);
// The recent project files, newest first, at most kRecentFiles; one path moved to the front.
inline constexpr int kRecentFiles = 8;
QStringList recentProjects();
void rememberProject(const QString& path);

class JobWindow final : public QWidget {
public:
    explicit JobWindow(QWidget* parent);
    ~JobWindow() override;

    // A press of "Расчёт!" in the main window: its room becomes (or stays) the job's first room.
    void showPress(std::shared_ptr<estimate::Estimate> estimate);
    // The main window's inputs changed after its last press: the first room is out of date.
    void setFirstRoomStale(bool stale);
    // The layout settings the first room is calculated with.
    layout::Settings firstRoomSettings() const;
    // Asked to put an opened job's first room into the main window (its texts and choices) and
    // to press "Расчёт!" there; the job then mirrors it again.
    std::function<void(const estimate::JobInput&)> onFirstRoomOpened;
    // After the window has closed (a close it asked about included).
    std::function<void()> onClosed;

    PlanWindow& plan() { return *plan_; }
    RoomEditor& editor() { return *editor_; }
    QListWidget& roomList() { return *list_; }
    QTableWidget& totals() { return *totals_; }
    QLabel& totalsNote() { return *totalsNote_; }
    QMenu& recentMenu() { return *recent_; }
    const estimate::Project& project() const { return project_; }
    const estimate::JobEstimate& job() const { return job_; }
    // The job priced with the price list in force now: what every document of the job reads.
    const estimate::JobEstimate& pricedJob();
    const QString& filePath() const { return path_; }
    int selected() const;

    void addRoom();
    void duplicateRoom();
    void renameRoom();
    void removeRoom();
    void moveRoom(int by);
    void selectRoom(int index);

    // The project file without a dialog: a failure shows one message naming the file and the
    // reason (opened, not waited for) and changes nothing. Return whether it worked.
    bool saveTo(const QString& path);
    bool openFile(const QString& path);
    // With the dialogs; save() without a file yet asks for one. then: after a successful save.
    void save(std::function<void()> then = {});
    void saveAs(std::function<void()> then = {});
    void open();
    void newJob();
    // Unsaved changes: asks "Сохранить / Не сохранять / Отмена" (opened, not waited for), then
    // proceeds unless cancelled. Without changes proceeds at once.
    void askThen(std::function<void()> proceed);
    // The job's estimate: the print preview (a one-room job as the plan window's own).
    void previewJob();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    struct Room {
        RoomDraft draft;
        bool mirrored = false;  // the main window's room
    };
    void roomEdited(const RoomDraft& draft);
    void computeRoom(int index);
    void refreshList();
    void showSelected();
    void sayOutlineRefusal(int index);
    void fillTotals();
    void setModified(bool modified);
    void updateTitle();
    void fillRecent();
    void adopt(estimate::Project project, const QString& path);
    void syncProject();
    QMessageBox* message(const QString& text);
    RoomDraft newDraft(int number) const;

    std::vector<Room> rooms_;
    estimate::Project project_;
    estimate::JobEstimate job_;
    std::shared_ptr<estimate::Estimate> press_;  // the main window's last press
    bool firstStale_ = false;
    QString path_;
    bool closing_ = false;
    PlanWindow* plan_;
    RoomEditor* editor_;
    QListWidget* list_;
    QTableWidget* totals_;
    QLabel* totalsNote_;
    QMenu* recent_;
    std::vector<QPushButton*> buttons_;
};

}  // namespace ui
