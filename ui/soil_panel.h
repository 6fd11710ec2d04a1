// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The soil side of the main window: the "Find soil" box, the two soil trees and My Soils,
// the county map and its caption, the soil title, and the recommendation and description
// panes of the General Information tab. Choosing a soil is recorded in the session and
// shown here; the soil values go out through soilChosen for the design tabs to fill in.
#pragma once

#include "results/design_file.h"
#include "soils/selection.h"

#include <QList>
#include <QWidget>

namespace quarnel {
class DesignSession;
}
class DocumentPane;
class MySoilsPage;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class SoilPanel : public QWidget {
    Q_OBJECT
  public:
    // The panel itself is the column of the trees and the map; the title row and the
    // documents page are made with it for the main window to place.
    explicit SoilPanel(quarnel::DesignSession& session, QWidget* parent = nullptr);

    QWidget* titleRow() const { return m_titleRow; }
    QWidget* documentsPage() const { return m_documentsPage; }

    // Fills both trees from the catalogue, reads My Soils and opens the two start documents.
    // Returns what to tell the user about a library file that could not be read, else empty.
    QString load();
    // Rebuild the soil trees from the catalogue.
    void seriesTree();
    void numberTree();

    MySoilsPage* mySoils() const { return m_mySoils; }

    // Wide enough for every caption of the trees' tabs where the screen has room, else for
    // the catalogue trees' two.
    QSize sizeHint() const override;

    // Shows the soil of a design the session was given (or none, for a new design); the
    // session chose it already, without writing its values into the boxes.
    void showDesignSoil(const quarnel::DesignSoil& soil);

    // The stops of the tree column and title, and those of the documents page, in order; a
    // document pane's stop once it shows a document, and in its place in the tab order then.
    QList<QWidget*> treeTabOrder() const;
    QList<QWidget*> documentsTabOrder() const;

  signals:
    // A soil was chosen, and the session wrote its values into the design's soil boxes.
    void soilChosen(const quarnel::SoilBoxTexts& values);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    // As above, with nullptr for a pane's stop not made yet.
    QList<QWidget*> treeStops() const;
    QList<QWidget*> documentsStops() const;
    void placeInTabOrder(QWidget* stop);
    QWidget* buildTitleRow();
    QWidget* buildDocumentsPage();
    void chooseSoil(QTreeWidget* tree, QTreeWidgetItem* item);
    void chooseUserSoil(const quarnel::UserSoil& soil);
    void showCatalogueSoil(const quarnel::SoilSelection& selection);
    void showUserSoil(const quarnel::UserSoil& soil);
    void showNoSoil();
    void openStartDocuments();
    // Shows `address`, a document of the DataPath's set, in `pane`.
    void navigate(DocumentPane* pane, const QString& address);
    void scrollToLastLeafSoon(QTreeWidget* tree);
    // The finder: each tree narrowed to what the box holds; Enter chooses the first match of
    // the tree shown.
    void narrowTrees();
    void chooseFirstMatch();
    // Shows the map of SeriesName and its caption.
    void PlotCounties();

    quarnel::DesignSession& m_session;
    QWidget* m_titleRow = nullptr;
    QWidget* m_documentsPage = nullptr;

    QLineEdit* txtFindSoil = nullptr;
    QTabWidget* sstOrder = nullptr;
    MySoilsPage* m_mySoils = nullptr;
    QTreeWidget* tvwSoilSeries = nullptr;
    QTreeWidget* tvwSoilNo = nullptr;
    QWidget* picSoil = nullptr;
    DocumentPane* brwSoil = nullptr;
    QLabel* lblSoil = nullptr;
    QLabel* Picture1 = nullptr;
    QLineEdit* txtSerNo = nullptr;
    QGroupBox* m_documentChoice = nullptr;
    QRadioButton* optDrainageRecommendation = nullptr;
    QRadioButton* optSeriesDescription = nullptr;
    DocumentPane* brwRecommend = nullptr;
    DocumentPane* brwSeries = nullptr;
};
