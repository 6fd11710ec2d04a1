// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Field Layout tab's results, its price grid and its files: the bill as CSV, the prices
// read from and written to a price file.
#include "ui/field_layout_tab.h"

#include "common/atomic_file.h"
#include "common/calculation_error.h"
#include "common/file_reading.h"
#include "drainage/design_texts.h"
#include "drainage/inputs.h"
#include "drainage/price_file.h"
#include "results/design_session.h"
#include "ui/design_tab_parts.h"
#include "ui/field_plan_view.h"
#include "ui/file_saving.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace quarnel;

namespace {

// A result without a value, such as a payback that could not be worked out, blanks the box and
// gives it the button-face background; a value brings the window background back. Callers can
// therefore pass an optional straight through, and no text of an earlier calculation stays behind.
void showText(QLineEdit* box, const std::optional<std::string>& text)
{
    box->setText(text ? qt(*text) : QString());
    if (text)
        setWindowBackground(box);
    else
        setButtonFaceBackground(box);
}

// The caption of a price cell as messages name it: "Price of main pipe 8 in".
std::string priceCaption(BillItem item, double size, UnitSystem units)
{
    return "Price of " + std::string(billItemName(item)) + " " + pipeSizeText(size, units);
}

// The price table holds US prices. Only an item priced by length is converted: a pipe at $1 per ft
// shows as about 3.28 per m, while a fitting at $25 each shows 25 in either system.
QString priceCell(BillItem item, double usPrice, UnitSystem units)
{
    return qt(inputText(pricedPerLength(item) ? fromUs(Quantity::PricePerLength, units, usPrice) : usPrice));
}

// Runs the dialog for all three CSV tasks of the tab and returns the chosen path, or an empty
// string when the user cancels, which callers take as "do nothing". Opening accepts only a file
// that exists; saving accepts a new name too.
QString askCsvFile(QWidget* parent, const QString& caption, const QString& objectName, bool saving)
{
    QFileDialog dialog(parent, caption);
    dialog.setObjectName(objectName);
    // Qt wants this option set before the dialog's other properties, since it decides which kind
    // of dialog they are applied to.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = nameFiltersFrom(QStringLiteral("CSV Files (*.csv)|*.csv|All Files (*)|*"));
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    // Added only to a name typed without a suffix: "prices" becomes "prices.csv", while
    // "prices.txt" stays.
    if (saving)
        dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setDirectory(QDir::homePath());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

// Needs m_pages, so buildResults must have run. Row r stands for StandardPipeSizes[r] and column c
// for BillItems[c]; showPrices and priceEdited find the size and item of a cell by these indexes
// alone, so the grid must not be sorted or have its rows moved. The two buttons are only made
// here; the constructor lays them out under the groups.
void FieldLayoutTab::buildPrices()
{
    m_prices = new QTableWidget(int(StandardPipeSizes.size()), int(BillItems.size()));
    m_prices->setObjectName(QStringLiteral("grdPrices"));
    m_prices->horizontalHeader()->setStretchLastSection(true);
    m_prices->setMinimumHeight(m_prices->fontMetrics().height() * 8);
    m_pages->addTab(m_prices, tr("Prices"));
    m_importPrices = makeButton(QStringLiteral("cmdImportPrices"), tr("Import Prices..."));
    m_exportPrices = makeButton(QStringLiteral("cmdExportPrices"), tr("Export Prices..."));
}

// Writes the headings and every cell anew from the session's prices in the session's units, so it
// serves after a change of units, an import or a refused edit alike.
void FieldLayoutTab::showPrices()
{
    const UnitSystem units = m_session.units();
    const std::string perLength = units == UnitSystem::Metric ? "($/m)" : "($/ft)";
    QStringList kinds;
    for (BillItem item : BillItems) {
        QString name = qt(billItemName(item));
        name[0] = name[0].toUpper();
        kinds << name + QLatin1Char(' ') + qt(pricedPerLength(item) ? perLength : std::string("($ each)"));
    }
    QStringList sizes;
    for (double size : StandardPipeSizes)
        sizes << qt(pipeSizeText(size, units));
    // Putting a cell into the grid emits itemChanged, which is connected to priceEdited. While
    // this flag is up that slot returns at once; without it, filling the grid would count as a
    // user's edit of each cell.
    m_showingPrices = true;
    m_prices->setHorizontalHeaderLabels(kinds);
    m_prices->setVerticalHeaderLabels(sizes);
    const PriceTable& prices = m_session.design().prices;
    for (int row = 0; row < m_prices->rowCount(); ++row)
        for (int column = 0; column < m_prices->columnCount(); ++column) {
            const BillItem item = BillItems[std::size_t(column)];
            const double size = StandardPipeSizes[std::size_t(row)];
            // A missing entry means "no price" and gives a blank cell; a price of 0 is an entry of
            // its own and shows as a number.
            const auto found = prices.find({item, size});
            auto* cell = new QTableWidgetItem(found == prices.end() ? QString()
                                                                    : priceCell(item, found->second, units));
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            cell->setToolTip(qt(priceCaption(item, size, units)));
            m_prices->setItem(row, column, cell);
        }
    m_prices->resizeColumnsToContents();
    m_showingPrices = false;
}

// Turns the user's edit of one cell into a new price table: the text is read, the whole table
// checked, and only then does the session receive it.
void FieldLayoutTab::priceEdited(QTableWidgetItem* cell)
{
    if (m_showingPrices)
        return;
    const UnitSystem units = m_session.units();
    const BillItem item = BillItems[std::size_t(cell->column())];
    const double size = StandardPipeSizes[std::size_t(cell->row())];
    // A copy, so that a refused text or table leaves the session's prices as they were.
    PriceTable prices = m_session.design().prices;
    const std::string text = cell->text().trimmed().toStdString();
    try {
        // Clearing a cell removes the entry instead of storing 0, so the item counts as unpriced.
        if (text.empty()) {
            prices.erase({item, size});
        } else {
            const std::string caption = priceCaption(item, size, units);
            const double value = pricedPerLength(item)
                                     ? readBoxDouble(text, caption, Quantity::PricePerLength, units)
                                     : readBoxDouble(text, caption);
            // Adding 0.0 turns a typed "-0" into plain 0, since -0.0 + 0.0 is 0.0, and leaves
            // other values alone.
            prices[{item, size}] = value + 0.0;
        }
        checkPriceTable(prices, units);
    } catch (const CalculationError& error) {
        showRefusal(this, error.what());
        // The cell shows the price it had, and keeps the focus for another try.
        showPrices();
        m_prices->setCurrentCell(cell->row(), cell->column());
        return;
    }
    m_session.setPrices(prices);
    emit pricesEdited();
    emit designChanged();
}

void FieldLayoutTab::importPrices()
{
    const QString name = askCsvFile(this, tr("Import Prices"), QStringLiteral("dlgPriceFile"), false);
    if (name.isEmpty())
        return;
    try {
        // The size limit keeps a huge file picked by mistake from being read into memory whole.
        const std::string text = readWholeFile(fileNameBytes(name), MaxPriceFileBytes);
        // The file is parsed before setPrices is called, so a refused file changes no price. An
        // accepted one replaces the session's table as a whole.
        m_session.setPrices(readPriceFile(text, m_session.units()));
    } catch (const FileError& error) {
        QMessageBox::warning(
            this, tr("Import Prices"),
            tr("The file %1 cannot be read: %2.")
                .arg(QDir::toNativeSeparators(name), QString::fromStdString(error.reason())));
        return;
    } catch (const CalculationError& error) {
        QMessageBox::warning(this, tr("Import Prices"), QString::fromStdString(error.what()));
        return;
    }
    showPrices();
    emit pricesEdited();
    emit designChanged();
}

void FieldLayoutTab::exportPrices()
{
    const QString name = askCsvFile(this, tr("Export Prices"), QStringLiteral("dlgPriceFile"), true);
    if (name.isEmpty())
        return;
    saveFileShowingFailure(
        this, name, QByteArray::fromStdString(priceFileText(m_session.design().prices, m_session.units())));
}

// Saves the bill of the layout last shown, not of the values now in the boxes, which may have been
// edited since. The units are the session's present ones.
void FieldLayoutTab::exportBill()
{
    if (!m_shown) {
        QMessageBox::information(this, tr("Save Bill of Materials"),
                                 tr("There is no field layout yet: click Calculate first; the bill is that "
                                    "layout's."));
        return;
    }
    const QString name = askCsvFile(this, tr("Save Bill of Materials"), QStringLiteral("dlgBill"), true);
    if (name.isEmpty())
        return;
    saveFileShowingFailure(this, name,
                           QByteArray::fromStdString(billFileText(m_shown->priced, m_session.units())));
}

void FieldLayoutTab::showTable(QTableWidget* grid, const ReportTable& table)
{
    // clear() drops the headings and cells but keeps the grid's dimensions, so both counts are set
    // afterwards for the new table.
    grid->clear();
    grid->setColumnCount(int(table.headings.size()));
    grid->setRowCount(int(table.rows.size()));
    QStringList headings;
    for (const std::string& heading : table.headings)
        headings << qt(heading);
    grid->setHorizontalHeaderLabels(headings);
    for (int row = 0; row < int(table.rows.size()); ++row)
        for (int column = 0; column < int(table.rows[std::size_t(row)].size()); ++column) {
            auto* cell = new QTableWidgetItem(qt(table.rows[std::size_t(row)][std::size_t(column)]));
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            grid->setItem(row, column, cell);
        }
    grid->resizeColumnsToContents();
}

// Fills every result from one design. The copy kept in m_shown is what exportBill saves and what
// showUnits lays out again, so it must be set along with the boxes.
void FieldLayoutTab::showLayout(const LayoutDesign& design)
{
    m_shown = design;
    const UnitSystem u = m_session.units();
    const FieldLayout& f = design.layout;
    const LayoutCost& c = design.cost;
    showText(m_laterals, std::to_string(f.laterals.count) + " × " + layoutLengthText(f.laterals.length, u));
    showText(m_lateralSize, pipeSizeText(f.laterals.size, u));
    showText(m_main, layoutLengthText(f.mainLength, u));
    m_mainSizes->setText(qt(mainSizesText(f, u)));
    const auto money = [](double value) { return std::optional<std::string>(moneyText(value)); };
    // Costs per area are held per acre; in metric units $1000 per acre shows as about $2471 per
    // ha. A cost without a value stays without one and blanks its box.
    const auto perArea = [u](const std::optional<double>& value) {
        return value ? std::optional<std::string>(moneyText(fromUs(Quantity::PricePerArea, u, *value)))
                     : std::nullopt;
    };
    // Whether it is complete, the checks under the results say.
    showText(m_billTotal, moneyText(design.priced.total));
    showText(m_cost, money(c.total));
    showText(m_costPerArea, perArea(c.costPerAcre));
    showText(m_crf, c.crf ? std::optional<std::string>(resultText(*c.crf, 4)) : std::nullopt);
    showText(m_annualCost, perArea(c.annualCostPerAcre));
    showText(m_payback,
             c.simplePayback ? std::optional<std::string>(resultText(*c.simplePayback)) : std::nullopt);

    QStringList notes;
    for (const LayoutWarning& w : f.warnings)
        notes << tr("Warning: %1").arg(qt(w.text));
    const PricedBill& bill = design.priced;
    // A bill with no price at all gets a hint on where to enter prices in place of the
    // "incomplete" warning.
    const bool nonePriced = bill.unpriced == int(bill.lines.size());
    if (!bill.complete && !nonePriced)
        notes << tr("The bill is incomplete: %1 of its %2 lines have no price, and the cost leaves them out.")
                     .arg(bill.unpriced)
                     .arg(bill.lines.size());
    // Settled here, while the list holds only warnings and the "incomplete" note; the lines added
    // below must not turn the text red. With 12 bill lines and no layout warning, 3 unpriced lines
    // give a red text, but 12 unpriced lines give a blue one with the hint.
    const bool fine = notes.isEmpty();
    if (f.warnings.empty())
        notes.prepend(tr("Every lateral and reach of the main carries its flow within the velocity limits."));
    if (nonePriced)
        notes << tr(
            "No line of the bill has a price yet: type the prices on the Prices page, or import a price "
            "file.");
    m_check->setText(notes.join(QLatin1Char('\n')));
    QPalette palette = m_check->palette();
    palette.setColor(QPalette::WindowText, fine ? QColor(Qt::blue) : QColor(170, 0, 0));
    m_check->setPalette(palette);

    showTable(m_reaches, reachTable(design, u));
    showTable(m_bill, billTable(design, u));
    m_plan->setPlan(layoutPlan(design, u));
}
