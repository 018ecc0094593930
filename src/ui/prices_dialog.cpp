/*
 * Loads the user's price file into one list shared by the run, and edits a separate copy of such a
 * list in a table with one row per material. The row number ties everything together: row r,
 * material r and entry r of the dialog's list are the same thing. An edit goes from the cell's
 * widget through a handler into that list, and showRow takes it back to the widgets, so a refused
 * input is replaced by the value still in the list. Import and defaults replace the whole list
 * through display. The user's file is written on OK, and the caller then gets the list through
 * onSaved.
 */
#include "ui/prices_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <span>
#include <variant>

#include "estimate/catalogue.h"
#include "plan/estimate.h"
#include "plan/writers.h"
#include "ui/plan_window.h"

namespace ui {

namespace {

QString unitName(estimate::SaleUnit unit) { return plan::fromUtf8(estimate::saleUnitName(unit)); }

// A pack larger than this is no shop's pack: a typing slip.
constexpr int kMaxPack = 1'000'000;

// The order is that of the table's columns, so the header labels in the constructor must follow
// it. ColumnCount stays last, since it serves as the number of columns and as the end of the
// resize loop.
enum Column { NameColumn, UnitColumn, PackColumn, ReserveColumn, PriceColumn, ColumnCount };

// The combo's item of a unit among those the material is sold in (its first where it is none).
int unitIndex(int material, estimate::SaleUnit unit) {
    const std::span<const estimate::SaleUnit> units = estimate::saleUnitsOf(std::size_t(material));
    for (std::size_t i = 0; i < units.size(); ++i)
        if (units[i] == unit) return int(i);
    // Index 0 keeps the combo on a real item; -1 would leave it blank.
    return 0;
}

QString displayPath(const QString& path) { return QDir::toNativeSeparators(path); }

// A file's text, or why it could not be read (a Russian sentence naming it).
std::variant<QByteArray, QString> readFile(const QString& path) {
    // The file closes when this object goes out of scope, on either return.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        QString reason = plan::russianReason(0, file.errorString());
        // The sentence needs some reason after its colon, so a general one stands in when
        // russianReason gives nothing.
        if (reason.isEmpty()) reason = QStringLiteral("файл не открывается");
        return QStringLiteral("Файл цен «%1» не прочитан: %2.").arg(displayPath(path), reason);
    }
    return file.readAll();
}

}  // namespace

QString materialName(int material) { return plan::fromUtf8(estimate::materialName(std::size_t(material))); }

QString reserveText(int hundredths) {
    // The whole part comes from the division and the decimals from the remainder: 1250 gives 12
    // and 50, so "12,50" and then "12,5"; 1205 gives "12,05"; 1200 gives "12".
    QString text = QString::number(hundredths / 100);
    if (const int part = hundredths % 100; part != 0) {
        // Padding to two digits keeps 5 hundredths as ",05", which would otherwise read as five
        // tenths.
        text += QLatin1Char(',') + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
        // The trim stays inside this branch, so a zero of the whole part is never cut: 1000
        // remains "10". One chop is enough, because the part is not 0 and so cannot end in two
        // zeros.
        if (text.endsWith(QLatin1Char('0'))) text.chop(1);
    }
    return text;
}

QString priceText(estimate::Money money) {
    return plan::fromUtf8(estimate::plainMoney(money)).replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---- the book ---------------------------------------------------------------------------------

PriceBook::PriceBook() {
    // With no path for the user's list there is nothing to read, and the defaults apply without a
    // problem to report.
    const QString path = QString::fromStdString(estimate::userPriceListPath());
    Loaded loaded = path.isEmpty() ? Loaded{estimate::defaultPriceList(), {}} : load(path);
    list_ = loaded.list;
    problem_ = loaded.problem;
}

PriceBook& PriceBook::instance() {
    // Built on the first call, so the file is read then and not at program start; later calls
    // return the same object without reading again.
    static PriceBook book;
    return book;
}

PriceBook::Loaded PriceBook::load(const QString& path) {
    // Tested before reading so that a first run, with no file yet, is not reported as a failure to
    // open.
    if (!QFileInfo::exists(path)) return {estimate::defaultPriceList(), {}};
    const std::variant<QByteArray, QString> text = readFile(path);
    if (const QString* problem = std::get_if<QString>(&text))
        return {estimate::defaultPriceList(), *problem + QStringLiteral(" Действуют цены по умолчанию.")};
    const QByteArray& bytes = std::get<QByteArray>(text);
    // The view points into the bytes held by text and copies nothing, so text has to outlive the
    // parsing.
    auto read = estimate::readPriceList(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (const auto* error = std::get_if<estimate::PriceError>(&read)) {
        return {estimate::defaultPriceList(),
                plan::fromUtf8(estimate::priceErrorSentence(*error, displayPath(path).toStdString())) +
                    QStringLiteral(" Действуют цены по умолчанию.")};
    }
    return {std::get<estimate::PriceList>(read), {}};
}

// Hands the sentence over and leaves an empty one behind in one step, which is what makes it a
// one-time report.
QString PriceBook::takeProblem() { return std::exchange(problem_, QString()); }

void PriceBook::reportProblem(QWidget* parent) {
    const QString problem = takeProblem();
    if (problem.isEmpty()) return;
    // On the heap because open() returns at once and the box must outlive this function;
    // WA_DeleteOnClose frees it when the user closes it.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Цены"), problem, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("PriceFileProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// ---- the dialog -------------------------------------------------------------------------------

PricesDialog::PricesDialog(const estimate::PriceList& list, QWidget* parent) : QDialog(parent), list_(list) {
    setObjectName(QStringLiteral("PricesDialog"));
    setWindowTitle(QStringLiteral("Цены"));
    setAccessibleName(QStringLiteral("Цены материалов"));
    // The dialog deletes itself once closed, by OK as well as by Cancel, so it must be created
    // with new and not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* intro = new QLabel(
        QStringLiteral("Единица продажи, штук в упаковке, запас и цена за единицу. Пустая цена — материал без "
                       "цены. Список хранится в «%1».")
            .arg(displayPath(QString::fromStdString(estimate::userPriceListPath()))),
        this);
    intro->setWordWrap(true);

    table_ = new QTableWidget(layout::kMaterialCount, ColumnCount, this);
    table_->setObjectName(QStringLiteral("PricesTable"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Материал"), QStringLiteral("Единица"),
                                       QStringLiteral("В упаковке, шт."), QStringLiteral("Запас, %"),
                                       QStringLiteral("Цена, ₽")});
    table_->setAccessibleName(QStringLiteral("Цены материалов"));
    table_->verticalHeader()->hide();
    // The name column holds plain items and the other columns hold widgets of their own, so the
    // table's built-in cell editing has no use here.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    for (int c = UnitColumn; c < ColumnCount; ++c)
        table_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);

    // Takes part in the layout below but stays hidden until setReason gives it a text.
    reason_ = new QLabel(this);
    reason_->setObjectName(QStringLiteral("PricesReason"));
    reason_->setWordWrap(true);
    QPalette colours = reason_->palette();
    colours.setColor(QPalette::WindowText, QColor(170, 0, 0));
    reason_->setPalette(colours);
    reason_->hide();

    QWidget* previous = nullptr;
    // Links each widget after the one passed before it, so the order of the calls is the Tab
    // order: unit, pack, reserve and price of each row, then the buttons. The first call has no
    // predecessor and is just remembered.
    auto chain = [&](QWidget* w) {
        if (previous) setTabOrder(previous, w);
        previous = w;
    };
    for (int r = 0; r < layout::kMaterialCount; ++r) {
        const QString name = materialName(r);
        auto* item = new QTableWidgetItem(name);
        item->setFlags(Qt::ItemIsEnabled);
        table_->setItem(r, NameColumn, item);

        auto* unit = new QComboBox(table_);
        // Only the units the material is sold in: a sheet or a pack of sheets, a bar or a pack of bars.
        for (const estimate::SaleUnit u : estimate::saleUnitsOf(std::size_t(r))) unit->addItem(unitName(u));
        unit->setAccessibleName(QStringLiteral("%1: единица продажи").arg(name));
        unit->setAccessibleDescription(QStringLiteral("%1 или упаковка из нескольких штук")
                                           .arg(unitName(estimate::saleUnitsOf(std::size_t(r))[0])));
        auto* pack = new QSpinBox(table_);
        // The lower bound keeps a typed pack from ever being 0 pieces.
        pack->setRange(1, kMaxPack);
        pack->setAccessibleName(QStringLiteral("%1: штук в упаковке").arg(name));
        pack->setAccessibleDescription(QStringLiteral("Целое число не меньше 1; для листа, хлыста и штуки — 1"));
        auto* reserve = new QLineEdit(table_);
        reserve->setAccessibleName(QStringLiteral("%1: запас, процентов").arg(name));
        reserve->setAccessibleDescription(QStringLiteral("От 0 до 100, до двух знаков после запятой"));
        // The tooltip is also the stored copy of the usual description: setReason overwrites the
        // description with a refusal and later restores it from here. A tooltip changed on its own
        // would change what gets restored.
        reserve->setToolTip(reserve->accessibleDescription());
        auto* price = new QLineEdit(table_);
        price->setAccessibleName(QStringLiteral("%1: цена за единицу, рублей").arg(name));
        price->setAccessibleDescription(QStringLiteral("Рубли и копейки: 123,45 или 123.45; пусто — без цены"));
        price->setToolTip(price->accessibleDescription());
        price->setPlaceholderText(QStringLiteral("без цены"));
        // The table takes ownership of the four editors, and the accessors further down find them
        // again by row and column.
        table_->setCellWidget(r, UnitColumn, unit);
        table_->setCellWidget(r, PackColumn, pack);
        table_->setCellWidget(r, ReserveColumn, reserve);
        table_->setCellWidget(r, PriceColumn, price);
        for (QWidget* w : {static_cast<QWidget*>(unit), static_cast<QWidget*>(pack), static_cast<QWidget*>(reserve),
                           static_cast<QWidget*>(price)})
            chain(w);

        // activated reports the user's choice and not setCurrentIndex, so showRow does not come
        // back here. r is captured by value, since the loop variable is gone by the time the
        // handler runs.
        connect(unit, &QComboBox::activated, this, [this, r](int index) {
            estimate::PriceEntry& e = list_.entries[std::size_t(r)];
            const std::span<const estimate::SaleUnit> units = estimate::saleUnitsOf(std::size_t(r));
            // The combo was filled from the same span in the same order, so its index is an index
            // into units. The clamp needs at least one unit per material, or its upper bound would
            // be -1.
            e.unit = units[std::size_t(std::clamp(index, 0, int(units.size()) - 1))];
            if (e.unit != estimate::SaleUnit::Pack) e.pack = 1;  // a sheet, a bar, a piece is one piece
            // Brings the pack editor in line with the new unit: enabled for a pack, otherwise
            // showing 1 and disabled.
            showRow(r);
        });
        connect(pack, &QSpinBox::valueChanged, this, [this, r](int value) {
            estimate::PriceEntry& e = list_.entries[std::size_t(r)];
            // For other units the entry keeps the 1 set when the unit was chosen.
            if (e.unit == estimate::SaleUnit::Pack) e.pack = value;
        });
        // editingFinished comes on Enter or when the focus leaves, not at every key, so a
        // half-typed number is not refused. The commit functions may call setText freely, as that
        // does not emit it.
        connect(reserve, &QLineEdit::editingFinished, this, [this, r] { commitReserve(r); });
        connect(price, &QLineEdit::editingFinished, this, [this, r] { commitPrice(r); });
    }
    table_->setTabKeyNavigation(false);  // Tab walks the editors, not the cells
    // Keeps the table itself from being a stop of its own between the editors.
    table_->setFocusPolicy(Qt::NoFocus);

    auto button = [this](const QString& caption, const QString& name, const QString& description) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a
        // price cell could then start an import.
        b->setAutoDefault(false);
        // Strips the mnemonic mark and the ellipsis, so "&Импорт…" is announced as "Импорт".
        b->setAccessibleName(QString(caption).remove(QLatin1Char('&')).remove(QStringLiteral("…")));
        b->setAccessibleDescription(description);
        b->setToolTip(description);
        return b;
    };
    QPushButton* import = button(QStringLiteral("&Импорт…"), QStringLiteral("ImportPricesButton"),
                                 QStringLiteral("Взять цены из файла CSV, например списка магазина"));
    QPushButton* exportButton = button(QStringLiteral("&Экспорт…"), QStringLiteral("ExportPricesButton"),
                                       QStringLiteral("Сохранить цены таблицы в файл CSV"));
    QPushButton* defaults = button(QStringLiteral("По &умолчанию"), QStringLiteral("DefaultPricesButton"),
                                   QStringLiteral("Вернуть единицы, упаковки и запас по умолчанию и убрать цены"));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = box->button(QDialogButtonBox::Ok);
    QPushButton* cancel = box->button(QDialogButtonBox::Cancel);
    ok->setText(QStringLiteral("&ОК"));
    ok->setObjectName(QStringLiteral("PricesOkButton"));
    ok->setAccessibleName(QStringLiteral("ОК"));
    ok->setAccessibleDescription(QStringLiteral("Сохранить цены и пересчитать смету"));
    cancel->setText(QStringLiteral("Отм&ена"));
    cancel->setObjectName(QStringLiteral("PricesCancelButton"));
    cancel->setAccessibleName(QStringLiteral("Отмена"));
    cancel->setAccessibleDescription(QStringLiteral("Закрыть без изменений"));
    for (QPushButton* b : {import, exportButton, defaults, ok, cancel}) chain(b);

    connect(import, &QPushButton::clicked, this, [this] {
        auto* dialog = new QFileDialog(this, QStringLiteral("Импорт цен"), saveFolder(), QStringLiteral("CSV (*.csv)"));
        dialog->setObjectName(QStringLiteral("ImportPricesDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        // The file dialog is opened, not waited for, so the import runs from this signal; a
        // cancelled dialog emits nothing and changes nothing.
        connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { importFrom(path); });
        dialog->open();
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        auto* dialog =
            new QFileDialog(this, QStringLiteral("Экспорт цен"), saveFolder(), QStringLiteral("CSV (*.csv)"));
        dialog->setObjectName(QStringLiteral("ExportPricesDialog"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->selectFile(QStringLiteral("prices.csv"));
        connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
            const QString file = withExtension(path, QStringLiteral("csv"));
            // Comes before the write, so it happens even when the export then fails.
            rememberSaveFolder(file);
            exportTo(file);
        });
        dialog->open();
    });
    connect(defaults, &QPushButton::clicked, this, [this] { restoreDefaults(); });
    // Goes to save() and not straight to accept(), because the dialog may close only once the file
    // is written.
    connect(box, &QDialogButtonBox::accepted, this, [this] { save(); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(import);
    buttons->addWidget(exportButton);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(box);
    auto* column = new QVBoxLayout(this);
    column->addWidget(intro);
    column->addWidget(table_, 1);
    column->addWidget(reason_);
    column->addLayout(buttons);

    // Must come after the loop that creates the editors, since showRow dereferences all of them.
    display(list_);
    table_->resizeColumnToContents(NameColumn);
    // Measured after the name column has been fitted to its texts, so long names widen the window
    // beyond the minimum of 760.
    resize(std::max(760, table_->horizontalHeader()->length() + 60),
           table_->verticalHeader()->length() + table_->horizontalHeader()->height() + 170);
}

// The cast is unchecked here and in the three accessors below: it relies on the constructor having
// put exactly this widget type in the column, and on row being from 0 to kMaterialCount - 1, as
// cellWidget gives null elsewhere.
QComboBox& PricesDialog::unitEditor(int row) { return *static_cast<QComboBox*>(table_->cellWidget(row, UnitColumn)); }
QSpinBox& PricesDialog::packEditor(int row) { return *static_cast<QSpinBox*>(table_->cellWidget(row, PackColumn)); }
QLineEdit& PricesDialog::reserveEditor(int row) {
    return *static_cast<QLineEdit*>(table_->cellWidget(row, ReserveColumn));
}
QLineEdit& PricesDialog::priceEditor(int row) { return *static_cast<QLineEdit*>(table_->cellWidget(row, PriceColumn)); }

void PricesDialog::display(const estimate::PriceList& list) {
    list_ = list;
    for (int r = 0; r < layout::kMaterialCount; ++r) showRow(r);
    // No editor is at fault after a whole list is shown, so just the label is cleared.
    setReason(nullptr, {});
}

void PricesDialog::showRow(int r) {
    const estimate::PriceEntry& e = list_.entries[std::size_t(r)];
    {
        const QSignalBlocker block(&unitEditor(r));
        unitEditor(r).setCurrentIndex(unitIndex(r, e.unit));
    }
    {
        // setValue would otherwise emit valueChanged, whose handler writes to list_; showing a row
        // must not count as an edit of it.
        const QSignalBlocker block(&packEditor(r));
        packEditor(r).setValue(e.pack);
        // Only a pack holds more than one piece.
        packEditor(r).setEnabled(e.unit == estimate::SaleUnit::Pack);
    }
    reserveEditor(r).setText(reserveText(e.reserveHundredths));
    // An entry without a price shows as an empty cell, which lets the placeholder appear.
    priceEditor(r).setText(e.price ? priceText(*e.price) : QString());
}

// Reads the cell through the money parser, whose kopecks are then taken as hundredths of a per
// cent: "12,5" becomes 1250 and is stored as such. An empty cell means a reserve of 0.
void PricesDialog::commitReserve(int r) {
    QLineEdit& editor = reserveEditor(r);
    estimate::PriceEntry& e = list_.entries[std::size_t(r)];
    const QString typed = editor.text().trimmed();
    // A reserve has the form of money: a whole number with at most two decimals, so hundredths.
    const std::optional<estimate::Money> value = typed.isEmpty() ? std::optional<estimate::Money>(estimate::Money{0})
                                                                 : estimate::parseMoney(typed.toStdString());
    // 10000 hundredths are 100 %, so "100" passes and "100,01", which is 10001, does not. The
    // bound is tested before the cast to int, so the large values it rejects are never narrowed.
    if (value && value->kopecks <= 10000) {
        e.reserveHundredths = int(value->kopecks);
        // Writes the value back in its usual form, so "12,50" turns into "12,5".
        editor.setText(reserveText(e.reserveHundredths));
        setReason(&editor, {});
        return;
    }
    // A parsed value can get here only by being too large; no value means the text was not a
    // number of the accepted form.
    const QString why =
        value ? QStringLiteral("больше 100 %") : QStringLiteral("не число от 0 до 100 с двумя знаками после запятой");
    editor.setText(reserveText(e.reserveHundredths));
    // One arg() call with all four texts replaces the markers in a single pass, so a "%1" typed by
    // the user is shown as typed; chained calls would substitute into it.
    setReason(&editor, QStringLiteral("%1, запас «%2» — %3; оставлено %4 %.")
                           .arg(materialName(r), typed, why, reserveText(e.reserveHundredths)));
}

void PricesDialog::commitPrice(int r) {
    QLineEdit& editor = priceEditor(r);
    estimate::PriceEntry& e = list_.entries[std::size_t(r)];
    const QString typed = editor.text().trimmed();
    if (typed.isEmpty()) {
        // Empty means no price at all, which the list keeps apart from a price of zero.
        e.price.reset();
        setReason(&editor, {});
        return;
    }
    if (const std::optional<estimate::Money> value = estimate::parseMoney(typed.toStdString())) {
        e.price = value;
        editor.setText(priceText(*value));
        setReason(&editor, {});
        return;
    }
    // The entry has not been touched at this point, so it supplies both the text put back into the
    // cell and the value named in the message.
    const QString kept = e.price ? priceText(*e.price) + QStringLiteral(" ₽") : QStringLiteral("без цены");
    editor.setText(e.price ? priceText(*e.price) : QString());
    setReason(&editor, QStringLiteral("%1, цена «%2» — не сумма в рублях (не больше двух знаков копеек, "
                                      "не меньше нуля); оставлено: %3.")
                           .arg(materialName(r), typed, kept));
}

// One label serves the whole table, so each commit replaces what the one before it said, and an
// empty reason hides it.
void PricesDialog::setReason(QWidget* editor, const QString& reason) {
    reason_->setText(reason);
    reason_->setVisible(!reason.isEmpty());
    if (!editor) return;
    // The editor's description says why while the reason stands, else what it takes.
    const QString usual = editor->toolTip();
    editor->setAccessibleDescription(reason.isEmpty() ? usual : reason);
}

// Returns while the box is still on the screen, so callers report their failure without waiting
// for the user to close it.
void PricesDialog::warn(const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("PricesProblem"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

bool PricesDialog::importFrom(const QString& path) {
    const std::variant<QByteArray, QString> text = readFile(path);
    if (const QString* problem = std::get_if<QString>(&text)) {
        warn(*problem);
        return false;
    }
    const QByteArray& bytes = std::get<QByteArray>(text);
    // The whole file is parsed into a separate result first, and the table is not touched until
    // that has succeeded.
    auto read = estimate::readPriceList(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    if (const auto* error = std::get_if<estimate::PriceError>(&read)) {
        warn(plan::fromUtf8(estimate::priceErrorSentence(*error, displayPath(path).toStdString())) +
             QStringLiteral(" Цены не изменены."));
        return false;
    }
    // Changes the table and list_ only; the user's own file stays as it was until OK.
    display(std::get<estimate::PriceList>(read));
    return true;
}

bool PricesDialog::exportTo(const QString& path) {
    // Writes the values committed to list_, including those not yet saved with OK.
    const plan::SaveResult result =
        plan::writeTextFile(path, QByteArray::fromStdString(estimate::writePriceList(list_)));
    // A result that holds something is a failure with its message; an empty one means the file was
    // written.
    if (!result) return true;
    warn(result->message());
    return false;
}

bool PricesDialog::save() {
    const QString path = QString::fromStdString(estimate::userPriceListPath());
    // Checked first, because an empty path has no folder to create and no file to name in a
    // message.
    if (path.isEmpty()) {
        warn(QStringLiteral("Цены не сохранены: не найдена папка настроек (не заданы XDG_CONFIG_HOME и HOME)."));
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());  // the write below names the fault if this fails
    if (const plan::SaveResult result =
            plan::writeTextFile(path, QByteArray::fromStdString(estimate::writePriceList(list_)))) {
        warn(result->message());
        return false;
    }
    // Called after the file is written and before the dialog closes, so the receiver never gets a
    // list that failed to save. The callback is optional.
    if (onSaved) onSaved(list_);
    accept();
    return true;
}

// The defaults go into the table alone: OK makes them permanent, and Cancel leaves the saved file
// as it was.
void PricesDialog::restoreDefaults() { display(estimate::defaultPriceList()); }

}  // namespace ui
