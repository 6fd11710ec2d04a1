// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The Field Layout tab: a rectangular field's laterals and main, each reach sized, the bill of
// materials priced from the user's prices, its cost, and the plan of the field. Its coefficient
// and spacing follow the last steady design until the user types over them.
#pragma once

#include "drainage/layout_boxes.h"
#include "results/layout_report.h"
#include "ui/design_tab.h"

#include <optional>

namespace quarnel {
class DesignSession;
}
class FieldPlanView;
class InputBoxes;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

class FieldLayoutTab : public DesignTab {
    Q_OBJECT
  public:
    explicit FieldLayoutTab(quarnel::DesignSession& session, QWidget* parent = nullptr);

    QString caption() const override;
    // With `withModes`, the design's choices and prices are shown too.
    void showDesign(bool withModes = false) override;
    void showUnits(quarnel::UnitSystem units) override;
    QList<QWidget*> tabOrder() const override;

    // Shows the last steady design's coefficient and spacing in the boxes the user has not
    // typed in (an emptied box follows the design again).
    void followSteadyDesign();

  signals:
    // "Save Report..." of the tab.
    void reportRequested();
    // The user changed a price: the last prices to remember.
    void pricesEdited();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildFieldFrame();
    void buildPipesFrame();
    void buildResults();
    void buildPrices();
    void describe(quarnel::UnitSystem units);
    quarnel::LayoutChoices choices() const;
    void showChoices();
    void calculate();
    // The results of a layout, in the session's units (field_layout_results.cpp).
    void showLayout(const quarnel::LayoutDesign& design);
    void showTable(QTableWidget* grid, const quarnel::ReportTable& table);
    void showResultsCurrent();
    // The price grid as the session's design holds the prices, in its units.
    void showPrices();
    void priceEdited(QTableWidgetItem* item);
    void importPrices();
    void exportPrices();
    void exportBill();

    quarnel::DesignSession& m_session;
    InputBoxes* m_boxes = nullptr;

    QGroupBox* m_fieldFrame = nullptr;
    QComboBox* m_pattern = nullptr;
    QGroupBox* m_pipesFrame = nullptr;
    QComboBox* m_material = nullptr;
    QComboBox* m_smallestSize = nullptr;
    QComboBox* m_texture = nullptr;
    QCheckBox* m_protected = nullptr;
    QCheckBox* m_sediment = nullptr;
    QGroupBox* m_costFrame = nullptr;
    QPushButton* m_calculateButton = nullptr;

    QGroupBox* m_resultFrame = nullptr;
    QLineEdit* m_laterals = nullptr;
    QLineEdit* m_lateralSize = nullptr;
    QLineEdit* m_main = nullptr;
    QLabel* m_mainSizes = nullptr;
    QLineEdit* m_billTotal = nullptr;
    QLineEdit* m_cost = nullptr;
    QLineEdit* m_costPerArea = nullptr;
    QLineEdit* m_crf = nullptr;
    QLineEdit* m_annualCost = nullptr;
    QLineEdit* m_payback = nullptr;
    QLabel* m_check = nullptr;

    QTabWidget* m_groups = nullptr;
    QTabWidget* m_pages = nullptr;
    FieldPlanView* m_plan = nullptr;
    QTableWidget* m_reaches = nullptr;
    QTableWidget* m_bill = nullptr;
    QTableWidget* m_prices = nullptr;
    QPushButton* m_importPrices = nullptr;
    QPushButton* m_exportPrices = nullptr;
    QPushButton* m_billButton = nullptr;
    QPushButton* m_reportButton = nullptr;
    bool m_showingPrices = false;
    // The layout the results show, recalculated in the units shown.
    std::optional<quarnel::LayoutDesign> m_shown;
    quarnel::PriceTable m_shownPrices;
};
