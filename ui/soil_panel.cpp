// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/soil_panel.h"

#include "results/design_session.h"
#include "soils/trees.h"
#include "ui/document_pane.h"
#include "ui/my_soils_page.h"
#include "ui/soil_finder.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <set>

using namespace quarnel;

namespace {

// Lets the user pick a soil from two catalogue trees or My Soils, and shows its title, county map
// and two documents. A choice goes to the session first, then the panel is redrawn from the
// result, and soilChosen hands the input values to listeners. Showing the soil of a design takes
// the same display path without that signal. The session holds the current soil, and PlotCounties
// reads it from there, so it has to be up to date before the panel is drawn. Call load once after
// construction to fill the trees. KeyRole is where a tree item keeps its catalogue key.
constexpr int KeyRole = Qt::UserRole;

QFont titleFont()
{
    QFont font;
    // Arial Narrow where it is installed, else the nearest narrow sans face.
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    // The hint guides Qt's choice when none of the named families is installed; the stretch asks
    // for a condensed face in that case too.
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setPointSizeF(19.5);
    font.setBold(true);
    return font;
}

// Like titleFont, a list of families tried in order, with a serif hint for when none is installed.
QFont treeFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(9.75);
    return font;
}

// The banner: a field in section, the water table standing over a line of drains.
QPixmap bannerPicture()
{
    // A new pixmap has undefined contents. The sky (rows 0 to 19) and the soil (20 to 63) together
    // cover all 64 rows, so nothing undefined is left.
    QPixmap picture(96, 64);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 20);
    sky.setColorAt(0, QColor(160, 200, 240));
    sky.setColorAt(1, QColor(220, 235, 250));
    painter.fillRect(0, 0, 96, 20, sky);
    painter.fillRect(0, 20, 96, 44, QColor(150, 110, 70));
    QPainterPath water;
    water.moveTo(0, 46);
    // Each arch spans 32 pixels between two drains. Its control point at y = 30 pulls the curve up
    // to (46 + 2·30 + 46) / 4 = 38 in the middle, 8 pixels above the drains. The last arch, from
    // 96 to 128, falls outside the picture and is clipped.
    for (int x = 0; x <= 96; x += 32) {
        water.quadTo(x + 16, 30, x + 32, 46);
    }
    water.lineTo(96, 64);
    water.lineTo(0, 64);
    water.closeSubpath();
    // The alpha of 170 lets the soil colour show through the water.
    painter.fillPath(water, QColor(70, 120, 190, 170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    // Drains at x = 0, 32, 64 and 96, where the arches meet; the outer two are cut in half by the
    // picture's edge.
    for (int x = 0; x <= 96; x += 32)
        painter.drawEllipse(QPointF(x, 46), 3.5, 3.5);
    painter.setPen(QPen(QColor(60, 140, 40), 2));
    // Short slanted strokes on the surface line, from x = 4 to 95 in steps of 7.
    for (int x = 4; x < 96; x += 7)
        painter.drawLine(x, 20, x + 2, 14);
    return picture;
}

// Each leaf is found by its soil's name and number, in both trees.
QString findText(const SoilCatalogue& catalogue, SoilTree kind, const TreeNode& leaf)
{
    const auto soil = selectSoil(catalogue, kind, leaf.key, leaf.text, 0, "");
    // A leaf the catalogue cannot resolve is still found, by the text it shows.
    return soil ? qt(soil->name) + QLatin1Char(' ') + qt(soil->numberText).trimmed() : qt(leaf.text);
}

// Rebuilds the tree from a flat list in which a parent must come before its children: byKey knows
// just the nodes already made, and an item made under an unknown key would belong to no tree.
void fillTree(QTreeWidget* tree, const std::vector<TreeNode>& nodes, SoilTree kind,
              const SoilCatalogue& catalogue)
{
    tree->clear();
    // Collects the keys named as a parent, to tell leaves from groups before the items exist. With
    // nodes a (no parent) and b (parent a), the key a is in the set and b is not, so b is a leaf
    // and gets a find text.
    std::set<std::string> parents;
    for (const TreeNode& node : nodes)
        parents.insert(node.parentKey);
    QHash<QString, QTreeWidgetItem*> byKey;
    QTreeWidgetItem* last = nullptr;
    for (const TreeNode& node : nodes) {
        const QString key = QString::fromStdString(node.key);
        QTreeWidgetItem* item = nullptr;
        if (node.parentKey.empty())
            item = new QTreeWidgetItem(tree);
        else
            item = new QTreeWidgetItem(byKey.value(QString::fromStdString(node.parentKey)));
        item->setText(0, QString::fromStdString(node.text));
        item->setData(0, KeyRole, key);
        if (parents.count(node.key) == 0)
            setFindText(item, findText(catalogue, kind, node));
        byKey.insert(key, item);
        last = item;
    }
    if (last) {
        // Opens the groups above the last node, as scrollToItem comes after them; the other groups
        // stay closed.
        for (QTreeWidgetItem* up = last->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(last);
    }
}

// The name is typed by the user, so it is escaped before it goes into the page: "Clay & Sand"
// becomes "Clay &amp; Sand" and cannot break the markup.
QString noMapPage(const QString& name)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><style>"
                          "body{font-family:sans-serif;font-size:10pt;color:#444;margin:6px}</style></head>"
                          "<body><p>%1</p></body></html>")
        .arg(QObject::tr("No county map: %1 is one of My Soils.").arg(name.toHtmlEscaped()));
}

// The last leaf added: the last child of the last group, as both trees are built.
QTreeWidgetItem* lastLeaf(QTreeWidget* tree)
{
    QTreeWidgetItem* item =
        tree->topLevelItemCount() ? tree->topLevelItem(tree->topLevelItemCount() - 1) : nullptr;
    // Stops at an item without children; on an empty tree item is null from the start and null is
    // returned.
    while (item && item->childCount())
        item = item->child(item->childCount() - 1);
    return item;
}

} // namespace

SoilPanel::SoilPanel(DesignSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    txtFindSoil = new QLineEdit;
    txtFindSoil->setObjectName(QStringLiteral("txtFindSoil"));
    txtFindSoil->setAccessibleName(tr("Find soil"));
    txtFindSoil->setPlaceholderText(tr("Find soil"));
    txtFindSoil->setClearButtonEnabled(true);
    txtFindSoil->setToolTip(tr("Type part of a soil's name or number to show only the soils that match; "
                               "Enter chooses the first one shown, Escape shows every soil again"));
    // Escape in the box and Enter in the trees are handled in eventFilter, before the widgets see
    // the key.
    txtFindSoil->installEventFilter(this);
    layout->addWidget(txtFindSoil);

    sstOrder = new QTabWidget;
    sstOrder->setObjectName(QStringLiteral("sstOrder"));
    // Every caption in full where the window has room; where it has not (large fonts, a high
    // scale factor), the tabs scroll rather than squeeze the design tabs.
    sstOrder->setUsesScrollButtons(true);
    // Tree lines and plus/minus buttons are drawn by the classic style.
    auto* treeStyle = QStyleFactory::create(QStringLiteral("Windows"));
    // setStyle does not take ownership, so the style is given to the tab widget and goes with it.
    // The factory may return null, and the trees then keep the application's style.
    if (treeStyle)
        treeStyle->setParent(sstOrder);
    // Holds the addresses of the two members, so that one loop creates both trees and stores them.
    // Their order here is the order of the tabs, which sizeHint relies on when it reads tab
    // rectangles 0 and 1.
    for (auto [tree, name, caption] : {std::tuple{&tvwSoilSeries, "tvwSoilSeries", "Alphabetic Order"},
                                       std::tuple{&tvwSoilNo, "tvwSoilNo", "Numeric Order"}}) {
        *tree = new QTreeWidget;
        (*tree)->setObjectName(QString::fromLatin1(name));
        (*tree)->setAccessibleName(QString::fromLatin1(caption));
        (*tree)->setHeaderHidden(true);
        (*tree)->setRootIsDecorated(true);
        (*tree)->setFont(treeFont());
        (*tree)->setFrameStyle(QFrame::Box | QFrame::Plain);
        (*tree)->setLineWidth(1);
        if (treeStyle)
            (*tree)->setStyle(treeStyle);
        (*tree)->installEventFilter(this);
        sstOrder->addTab(*tree, QString::fromLatin1(caption));
        // The lambda takes a plain copy of the pointer, as chooseSoil tells the trees apart by
        // comparing it with the members.
        QTreeWidget* self = *tree;
        connect(self, &QTreeWidget::itemDoubleClicked, this,
                [this, self](QTreeWidgetItem* item) { chooseSoil(self, item); });
    }
    m_mySoils = new MySoilsPage(m_session.catalogue(), userSoilsFile());
    sstOrder->addTab(m_mySoils, tr("My Soils"));
    connect(m_mySoils, &MySoilsPage::soilChosen, this, &SoilPanel::chooseUserSoil);
    // A changed list has to be narrowed again, or it would show soils that do not match the box.
    // With an empty box this is skipped, because narrowing by nothing would close the groups
    // again.
    connect(m_mySoils, &MySoilsPage::listChanged, this, [this] {
        if (!txtFindSoil->text().trimmed().isEmpty())
            narrowTree(m_mySoils->list(), txtFindSoil->text());
    });
    connect(txtFindSoil, &QLineEdit::textChanged, this, &SoilPanel::narrowTrees);
    connect(txtFindSoil, &QLineEdit::returnPressed, this, &SoilPanel::chooseFirstMatch);
    // The tabs and the map share the spare height 3 to 2.
    layout->addWidget(sstOrder, 3);
    // The tab bar is the stop, not the tab widget that proxies the focus to it (a tab
    // widget in the chain would jump the focus to its bar). A click on a tab takes the focus.
    sstOrder->setFocusPolicy(Qt::NoFocus);
    // QTabWidget makes its bar in its constructor, so it is there to be found.
    auto* orderBar = sstOrder->findChild<QTabBar*>();
    orderBar->setFocusPolicy(Qt::StrongFocus);
    // Its arrows, where the tabs scroll, are the mouse's: the keyboard moves along the tabs.
    for (auto [name, caption] : {std::pair{"ScrollLeftButton", "Scroll the soil tabs left"},
                                 {"ScrollRightButton", "Scroll the soil tabs right"}})
        if (auto* arrow = orderBar->findChild<QToolButton*>(QString::fromLatin1(name))) {
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setAccessibleName(tr(caption));
        }

    picSoil = new QFrame;
    picSoil->setObjectName(QStringLiteral("picSoil"));
    auto* mapLayout = new QVBoxLayout(picSoil);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    brwSoil = new DocumentPane(QStringLiteral("brwSoil"));
    brwSoil->setAccessibleName(tr("County map of the soil"));
    // One short line: the map pane is small.
    brwSoil->setNotFoundMessage(tr("No map in this document set."), false);
    mapLayout->addWidget(brwSoil);
    picSoil->setMinimumSize(220, 160);
    layout->addWidget(picSoil, 2);

    lblSoil = new QLabel;
    lblSoil->setObjectName(QStringLiteral("lblSoil"));
    lblSoil->setAlignment(Qt::AlignCenter);
    lblSoil->setWordWrap(true);
    layout->addWidget(lblSoil);

    // Neither part is added to this panel's layout: they are built without a parent, to be placed
    // elsewhere in the window. buildDocumentsPage has to run before the loop below, which uses the
    // two panes it creates.
    m_titleRow = buildTitleRow();
    m_documentsPage = buildDocumentsPage();
    // A pane may make its focusable widget later than the window's tab order is set;
    // placeInTabOrder then fits it in.
    for (DocumentPane* pane : {brwSoil, brwRecommend, brwSeries})
        connect(pane, &DocumentPane::tabStopCreated, this, &SoilPanel::placeInTabOrder);
}

QWidget* SoilPanel::buildTitleRow()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(bannerPicture());
    txtSerNo = new QLineEdit(qt(m_session.soilTitle()));
    txtSerNo->setObjectName(QStringLiteral("txtSerNo"));
    txtSerNo->setAccessibleName(tr("Soil series"));
    // Read-only rather than disabled, so the title can still be focused and copied; treeStops
    // lists it as a tab stop.
    txtSerNo->setReadOnly(true);
    txtSerNo->setAlignment(Qt::AlignCenter);
    txtSerNo->setFont(titleFont());
    layout->addWidget(Picture1);
    layout->addWidget(txtSerNo, 1);
    return row;
}

QWidget* SoilPanel::buildDocumentsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("generalTab"));
    useBlueTexts(page);
    auto* layout = new QGridLayout(page);

    m_documentChoice = makeFrame(QStringLiteral("Frame2"));
    optDrainageRecommendation = new QRadioButton(QStringLiteral("Drainage Recommendation"));
    optDrainageRecommendation->setObjectName(QStringLiteral("optDrainageRecommendation"));
    optSeriesDescription = new QRadioButton(QStringLiteral("Official Description"));
    optSeriesDescription->setObjectName(QStringLiteral("optSeriesDescription"));
    // Checked before the toggled signals are connected, so no handler runs while the page is being
    // built. It agrees with brwSeries being hidden below.
    optDrainageRecommendation->setChecked(true);
    auto* which = new QHBoxLayout(m_documentChoice);
    which->addWidget(optDrainageRecommendation);
    which->addWidget(optSeriesDescription);
    which->addStretch(1);

    brwRecommend = new DocumentPane(QStringLiteral("brwRecommend"));
    brwRecommend->setAccessibleName(tr("Drainage recommendation"));
    brwSeries = new DocumentPane(QStringLiteral("brwSeries"));
    brwSeries->setAccessibleName(tr("Official series description"));
    // An explicit hide is needed: otherwise the pane would appear along with its page and cover
    // the recommendation.
    brwSeries->hide();
    layout->addWidget(m_documentChoice, 0, 0);
    // The description lies over the recommendation, in the same place.
    layout->addWidget(brwRecommend, 1, 0);
    layout->addWidget(brwSeries, 1, 0);
    layout->setRowStretch(1, 1);

    // The two buttons exclude each other, so one click toggles both. Each handler acts on being
    // switched on and ignores the other case, which makes the order of the two signals
    // unimportant.
    connect(optDrainageRecommendation, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            brwSeries->hide();
    });
    connect(optSeriesDescription, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            // The recommendation is not hidden, just covered, so raise is needed to put this pane
            // on top in the shared cell.
            brwSeries->show();
            brwSeries->raise();
        }
    });
    return page;
}

// Fills the trees and opens the start documents before the user's own soils are read. The result
// of that last step is passed back to the caller.
QString SoilPanel::load()
{
    // There is no soil yet to caption; PlotCounties or showUserSoil brings the label back.
    lblSoil->hide();
    seriesTree();
    numberTree();
    openStartDocuments();
    return m_mySoils->load();
}

void SoilPanel::openStartDocuments()
{
    const QString root = qt(m_session.dataPath());
    navigate(brwSeries, root + QStringLiteral("\\soilreg.jpg"));
    navigate(brwRecommend, root + QStringLiteral("\\general.htm"));
}

// The root is read from the session at each call and set before the address, so the pane resolves
// the address against the current data path.
void SoilPanel::navigate(DocumentPane* pane, const QString& address)
{
    pane->setDocumentRoot(qt(m_session.dataPath()));
    pane->Navigate(address);
}

void SoilPanel::seriesTree()
{
    fillTree(tvwSoilSeries, seriesTreeNodes(m_session.catalogue()), SoilTree::Alphabetic,
             m_session.catalogue());
}

void SoilPanel::numberTree()
{
    fillTree(tvwSoilNo, numberTreeNodes(m_session.catalogue()), SoilTree::Numeric, m_session.catalogue());
}

// Narrows all three trees, not just the one in front, so a change of tab shows the same search. It
// runs on every change of the text, also when Escape or the clear button empties it.
void SoilPanel::narrowTrees()
{
    for (QTreeWidget* tree : {tvwSoilSeries, tvwSoilNo, m_mySoils->list()})
        narrowTree(tree, txtFindSoil->text());
}

void SoilPanel::chooseFirstMatch()
{
    // With nothing typed the whole tree is shown, and Enter would pick whatever soil happens to
    // stand first.
    if (txtFindSoil->text().trimmed().isEmpty())
        return;
    // The search acts on the tab in front; the alphabetic tree is the remaining case.
    QTreeWidget* tree = sstOrder->currentWidget() == m_mySoils   ? m_mySoils->list()
                        : sstOrder->currentWidget() == tvwSoilNo ? tvwSoilNo
                                                                 : tvwSoilSeries;
    QTreeWidgetItem* first = firstShownLeaf(tree);
    if (!first)
        return;
    tree->setCurrentItem(first);
    tree->scrollToItem(first);
    // My Soils must go through its own page: chooseSoil looks soils up in the catalogue and would
    // take any tree other than tvwSoilSeries for the numeric one.
    if (tree == m_mySoils->list())
        m_mySoils->choose(first);
    else
        chooseSoil(tree, first);
}

QSize SoilPanel::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    const auto* bar = sstOrder->findChild<QTabBar*>();
    const int frame = 2 * sstOrder->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Tabs 0 and 1 are the catalogue trees and tab 2 is My Soils, in the order the constructor
    // adds them. A new tab put before them would upset these sums.
    const int catalogueTabs = frame + bar->tabRect(0).width() + bar->tabRect(1).width();
    const int allTabs = catalogueTabs + bar->tabRect(2).width();
    // Every caption where the screen has room; where it has not (large fonts, a high scale
    // factor), the catalogue trees' captions, and My Soils behind the bar's arrows: the
    // design tabs need the room more.
    const QScreen* shownOn = screen();
    // All captions may take up to a third of the screen's usable width. On 1536 pixels that is
    // 512: tabs of 480 are shown in full, while with 560 the hint falls back to the two catalogue
    // tabs. Without a known screen the full width is used.
    const bool room = !shownOn || allTabs <= shownOn->availableGeometry().width() / 3;
    hint.setWidth(std::max(hint.width(), room ? allTabs : catalogueTabs));
    return hint;
}

// The stops in the order Tab visits them. A pane without a stop yet gives null, which is kept here
// so that placeInTabOrder sees every position; treeTabOrder is the list without the nulls.
QList<QWidget*> SoilPanel::treeStops() const
{
    return QList<QWidget*>{txtFindSoil, sstOrder->findChild<QTabBar*>(), tvwSoilSeries, tvwSoilNo} +
           m_mySoils->tabOrder() + QList<QWidget*>{brwSoil->tabStop(), txtSerNo};
}

QList<QWidget*> SoilPanel::documentsStops() const
{
    // Both panes are listed whichever is on top; as in treeStops, a null marks a stop not made
    // yet.
    return {optDrainageRecommendation, optSeriesDescription, brwRecommend->tabStop(), brwSeries->tabStop()};
}

QList<QWidget*> SoilPanel::treeTabOrder() const
{
    QList<QWidget*> stops = treeStops();
    stops.removeAll(nullptr);
    return stops;
}

QList<QWidget*> SoilPanel::documentsTabOrder() const
{
    QList<QWidget*> stops = documentsStops();
    stops.removeAll(nullptr);
    return stops;
}

// A pane's stop made after the window's tab order was set goes in after the nearest stop
// before it that exists; setTabOrder inserts it there, so the stop after it stays after it.
void SoilPanel::placeInTabOrder(QWidget* stop)
{
    for (const QList<QWidget*>& stops : {treeStops(), documentsStops()}) {
        // A stop in neither list gives -1 and a first stop 0; both skip the loop, as there is
        // nothing to go after. For the stops {A, B, null, S} with S new, at is 3: position 2 is
        // null, so S goes in after B.
        const qsizetype at = stops.indexOf(stop);
        for (qsizetype before = at - 1; at > 0 && before >= 0; --before)
            if (stops[before]) {
                QWidget::setTabOrder(stops[before], stop);
                return;
            }
    }
}

void SoilPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A tree scrolls only once it has its size: bring the last leaf into view again.
    if (!event->spontaneous())
        for (QTreeWidget* tree : {tvwSoilSeries, tvwSoilNo})
            scrollToLastLeafSoon(tree);
}

void SoilPanel::scrollToLastLeafSoon(QTreeWidget* tree)
{
    // A delay of 0 runs this after the pending events, when the layout has given the tree its
    // size. The tree is the timer's context, so nothing runs if it is deleted first, and the last
    // leaf is looked up then rather than now, in case the tree was refilled.
    QTimer::singleShot(0, tree, [tree] {
        if (QTreeWidgetItem* last = lastLeaf(tree))
            tree->scrollToItem(last);
    });
}

bool SoilPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtFindSoil && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        txtFindSoil->clear();
        // The key is used up here, so it does not go on to the box or to the window's own handling
        // of Escape. Clearing the text brings every soil back through textChanged.
        return true;
    }
    // A tree on a tab not yet shown gets its size only when it is first shown.
    if ((watched == tvwSoilSeries || watched == tvwSoilNo) && event->type() == QEvent::Show &&
        !watched->property("shownOnce").toBool()) {
        // Marked on the tree itself, so coming back to its tab later does not scroll away from
        // where the user was. The event is still passed on below.
        watched->setProperty("shownOnce", true);
        scrollToLastLeafSoon(static_cast<QTreeWidget*>(watched));
    }
    if ((watched == tvwSoilSeries || watched == tvwSoilNo) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* tree = static_cast<QTreeWidget*>(watched);
            // Enter on a group is not taken and reaches the tree as usual; on a leaf it does the
            // same as a double click.
            if (QTreeWidgetItem* item = tree->currentItem(); item && item->childCount() == 0) {
                chooseSoil(tree, item);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Asks the session to make the item's soil current and redraws the panel from the answer. Without
// an answer the panel and its listeners are left as they were.
void SoilPanel::chooseSoil(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (!item)
        return;
    const auto selection = m_session.chooseSoil(
        tree == tvwSoilSeries ? SoilTree::Alphabetic : SoilTree::Numeric,
        item->data(0, KeyRole).toString().toStdString(), item->text(0).toStdString(), item->childCount());
    if (!selection)
        return;
    showCatalogueSoil(*selection);
    // Index 0 marks a selection that is no catalogue soil, as in showDesignSoil. The panel shows
    // it, but no values are sent, so the listeners' inputs stay.
    if (selection->index != 0)
        emit soilChosen(selection->boxes);
}

void SoilPanel::showCatalogueSoil(const SoilSelection& selection)
{
    txtSerNo->setText(qt(selection.title));
    // Takes the series name from the session and not from the selection, so the session must
    // already hold this soil when this function is called.
    PlotCounties();
    navigate(brwRecommend, qt(selection.recommendationAddress));
    navigate(brwSeries, qt(selection.descriptionAddress));
}

void SoilPanel::chooseUserSoil(const UserSoil& soil)
{
    // The session takes the soil first and gives back the box texts; listeners get them after the
    // panel has changed.
    const SoilBoxTexts values = m_session.chooseUserSoil(soil);
    showUserSoil(soil);
    emit soilChosen(values);
}

void SoilPanel::showUserSoil(const UserSoil& soil)
{
    const QString name = qt(soil.name);
    txtSerNo->setText(name);
    lblSoil->setText(tr("%1: one of My Soils, no county map").arg(name));
    lblSoil->show();
    brwSoil->showPage(noMapPage(name));
    // My Soils have one page of their own, so both panes get it and the choice between
    // recommendation and description makes no difference.
    const QString page = userSoilPage(soil);
    brwRecommend->showPage(page);
    brwSeries->showPage(page);
}

// Puts the panel back to its start documents, with the title the session gives and no map caption.
void SoilPanel::showNoSoil()
{
    txtSerNo->setText(qt(m_session.soilTitle()));
    lblSoil->hide();
    brwSoil->showPage(QString());
    openStartDocuments();
}

// Shows the soil stored with a design without emitting soilChosen, so the design's own input
// values are not overwritten by the soil's. It does not set the session's soil either: that must
// be done before, as the map is looked up there.
void SoilPanel::showDesignSoil(const DesignSoil& soil)
{
    if (const auto* choice = std::get_if<CatalogueSoilChoice>(&soil)) {
        // A catalogue soil that can no longer be found gives 0. The code then falls past the test
        // for a user's soil, which cannot match, and ends at showNoSoil.
        if (const int index = findCatalogueSoil(m_session.catalogue(), *choice); index != 0) {
            showCatalogueSoil(
                selectSoilByIndex(m_session.catalogue(), index, m_session.dataPath(), m_session.units()));
            return;
        }
    }
    if (const auto* own = std::get_if<UserSoil>(&soil)) {
        showUserSoil(*own);
        return;
    }
    showNoSoil();
}

// Captions and opens the county map for the session's current series. The label is shown again
// because load and showNoSoil hide it.
void SoilPanel::PlotCounties()
{
    const QString name = qt(m_session.seriesName());
    lblSoil->setText(QStringLiteral("Distribution of ") + name + QStringLiteral(" in Carvonia"));
    lblSoil->show();
    navigate(brwSoil, qt(mapAddress(m_session.dataPath(), m_session.seriesName())));
}
