#pragma once
// "План", "Смета" and "Открыть" in the main window's right-hand column. They are the window's
// own controls, outside the calculation network: each presses "Расчёт!" as a click does, then
// opens the job window (the plan window grown into a job of rooms, the main window's room its
// first), the estimate's print preview, or the job window with its "Открыть объект" dialog
// (Ctrl+O too). While the job window is open, every press of "Расчёт!" updates its first room.

#include <QObject>
#include <QPointer>

#include <memory>

class QPushButton;
class QWidget;

namespace calculator {
class CalculatorForm;
}
namespace estimate {
struct Estimate;
struct JobInput;
}  // namespace estimate

namespace ui {

class JobWindow;
class PlanWindow;

class PlanButtons final : public QObject {
public:
    // Builds the buttons on window after the table's controls, the last three tab stops after
    // lastStop; calculate is "Расчёт!", exit gives the font and colours.
    PlanButtons(QWidget& window, QPushButton& calculate, QWidget& exit, QWidget& lastStop,
                const calculator::CalculatorForm& form);

    QPushButton& planButton() const { return *plan_; }
    QPushButton& estimateButton() const { return *estimate_; }
    QPushButton& openButton() const { return *open_; }
    // The job window's plan of its selected room while the job window is shown, else nullptr.
    PlanWindow* planWindow() const;
    // The job window while it is shown, else nullptr.
    JobWindow* jobWindow() const;

    void openPlan();
    // The job window and its dialog for a saved job (after the question about unsaved changes).
    void openJob();
    // The estimate's print preview; for a room with a side of zero or less, a message box with
    // the reason instead.
    void openEstimate();
    // The main window's inputs changed after its last calculation (or a press answered them):
    // the plan window marks itself out of date the same way.
    void setInputsChanged(bool changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    // The estimate of the last press, computed on its first use after the press (the plan window
    // at once, "Смета" when asked): once per press, whoever reads it.
    std::shared_ptr<estimate::Estimate> pressEstimate();

    QWidget& window_;
    QPushButton& calculate_;
    const calculator::CalculatorForm& form_;
    QPushButton* plan_;
    QPushButton* estimate_;
    QPushButton* open_;
    // Puts an opened job's first room into the main window's fields and choices, then presses.
    void typeFirstRoom(const estimate::JobInput& input);

    QPointer<JobWindow> jobWindow_;
    bool inputsChanged_ = false;
    std::shared_ptr<estimate::Estimate> pressed_;  // empty until read after a press
};

}  // namespace ui
