#pragma once
// The user's price list in the window: kept once per run (read from the configuration folder on
// its first use), edited in the "Цены…" dialog, saved through a temporary file and a rename.

#include <QDialog>

#include <functional>

#include "estimate/prices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace ui {

// The list and the choice of counts every estimate of this run is priced with.
class PriceBook {
public:
    // Read on the first call: a missing file gives the defaults; a bad or unreadable one gives
    // the defaults and a problem for problem().
    static PriceBook& instance();

    const estimate::PriceList& list() const { return list_; }
    void setList(const estimate::PriceList& list) { list_ = list; }
    estimate::BuyFrom buyFrom() const { return buyFrom_; }
    void setBuyFrom(estimate::BuyFrom from) { buyFrom_ = from; }
    // Why the saved file was not used (one Russian sentence naming it), once: empty after the
    // first call and where there was nothing wrong.
    QString takeProblem();
    // Shows takeProblem() in a message box over parent (opened, not waited for), if there is one.
    void reportProblem(QWidget* parent);

    // The list saved at path, or the reason it could not be read (a sentence naming the file).
    struct Loaded {
        estimate::PriceList list;
        QString problem;  // empty: read, or no file there
    };
    static Loaded load(const QString& path);

private:
    PriceBook();
    estimate::PriceList list_;
    estimate::BuyFrom buyFrom_ = estimate::BuyFrom::Layout;
    QString problem_;
};

// The table of the ten materials' sale unit, pack, reserve and price. Input that is not taken
// keeps the cell's last value and says why beside the table (and in the cell's accessible
// description). OK saves the list to the user's file and hands it to onSaved; a failed save
// keeps the dialog open with the file and the reason.
class PricesDialog final : public QDialog {
public:
    PricesDialog(const estimate::PriceList& list, QWidget* parent);

    // The list as the table shows it now.
    const estimate::PriceList& list() const { return list_; }
    std::function<void(const estimate::PriceList&)> onSaved;

    // The table's editors, row by row in the catalogue's order.
    QTableWidget& table() { return *table_; }
    QComboBox& unitEditor(int row);
    QSpinBox& packEditor(int row);
    QLineEdit& reserveEditor(int row);
    QLineEdit& priceEditor(int row);
    QLabel& reason() { return *reason_; }

    // The dialogs' work without the file dialogs. Import: a bad file is named with its line in a
    // message box and nothing of it is applied. Each returns whether it succeeded.
    bool importFrom(const QString& path);
    bool exportTo(const QString& path);
    bool save();  // to estimate::userPriceListPath(); then onSaved and the dialog closes
    void restoreDefaults();

private:
    void display(const estimate::PriceList& list);  // every editor from list
    void showRow(int row);
    void commitReserve(int row);
    void commitPrice(int row);
    void setReason(QWidget* editor, const QString& reason);
    void warn(const QString& text);

    estimate::PriceList list_;
    QTableWidget* table_;
    QLabel* reason_;
};

// "12,5", "0": a reserve in hundredths of a per cent as it is typed back.
QString reserveText(int hundredths);
// "123,45": a price as the editor shows it.
QString priceText(estimate::Money money);
// The materials' names as the main window shows them (a fallback where its label is empty).
QString materialName(int material);

}  // namespace ui
