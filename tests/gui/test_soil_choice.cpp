// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Choosing a soil in the real window: the two trees' shape, a double-click (or Enter)
// on a leaf filling the title, the map caption, the three document addresses and the
// five soil boxes, and a design that then uses the soil's values.
#include "gui/window_test.h"
#include "ui/document_pane.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using guitest::child;

namespace {

// Counts the item itself and everything below it, so a leaf gives 1 and a root with two leaves
// gives 3. The item must not be null.
int countItems(QTreeWidgetItem* item)
{
    int count = 1;
    for (int i = 0; i < item->childCount(); ++i)
        count += countItems(item->child(i));
    return count;
}

// Searches the whole tree, not just the top level, for an item whose first column equals the text
// exactly, leading blanks included. None or several matches end the whole program through qFatal:
// the QTest checks return without a value, so they cannot be used in a function that returns a
// pointer.
QTreeWidgetItem* findItem(QTreeWidget* tree, const QString& text)
{
    const auto items = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.size() != 1)
        qFatal("expected one item '%s', found %lld", qPrintable(text), qlonglong(items.size()));
    return items.first();
}

// A real double-click: offscreen, the double-click event alone does not reach
// itemDoubleClicked, so click first as a user's first press does.
void doubleClick(QTreeWidget* tree, QTreeWidgetItem* item)
{
    // An item below a collapsed parent has no rectangle on screen, so every ancestor is opened
    // first.
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        up->setExpanded(true);
    tree->scrollToItem(item);
    // Read after scrolling, since scrolling moves the item. The rectangle is in viewport
    // coordinates, which is why the clicks go to the viewport and not to the tree.
    const QPoint centre = tree->visualItemRect(item).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

// The tests drive the window as a user would, through the trees, buttons and options, and read the
// result back from the named boxes and panes. They count on a window in its starting state:
// groupNodesChangeNothing, for one, expects the title from before any choice, although earlier
// tests have chosen soils.
class TestSoilChoice : public guitest::WindowTest {
    Q_OBJECT

    QTreeWidget* tree(const char* name) { return child<QTreeWidget>(window, name); }
    QString text(const char* box) { return child<QLineEdit>(window, box)->text(); }
    QString address(const char* pane) { return child<DocumentPane>(window, pane)->address(); }
    // The three boxes of the transient design come first (depth, conductivity, porosity), then the
    // two of the steady one (depth, conductivity). The expected lists in the data rows keep this
    // order.
    QStringList soilBoxes()
    {
        return {text("txtTImpDepth"), text("txtTHydCon"), text("txtTDrainPor"), text("txtImpDepth"),
                text("txtHydCon")};
    }

  protected:
    // A fixed size keeps the number of tree rows in view independent of the window's own size
    // hint.
    QWidget* createWindow() override
    {
        auto* main = new MainWindow;
        main->resize(1100, 720);
        return main;
    }

  private slots:

    // The node count includes the root and the groups. Both trees come to the same number of
    // soils: 256 − 1 − 23 = 232 by name and 249 − 1 − 16 = 232 by number. The letter groups are
    // labelled with four leading blanks.
    void treesHaveTheirShape_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("groups");
        QTest::addColumn<QString>("lastGroup");
        QTest::addColumn<QString>("lastLeaf");
        QTest::newRow("alphabetic") << QByteArray("tvwSoilSeries") << "Soil Series" << 256 << 23 << "    Z"
                                    << "Zwingle";
        QTest::newRow("numeric") << QByteArray("tvwSoilNo") << "Soil Number" << 249 << 16 << "751~800"
                                 << "787";
    }
    // Walks from the root to its last group and that group's last leaf, the part of the tree that
    // is open and in view when the window starts.
    void treesHaveTheirShape()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, root);
        QFETCH(int, nodes);
        QFETCH(int, groups);
        QFETCH(QString, lastGroup);
        QFETCH(QString, lastLeaf);
        // The tree has to be on the page in front, or its viewport and item rectangles would not
        // be laid out for the visibility check below.
        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(name == "tvwSoilNo" ? 1 : 0);
        QTreeWidget* t = tree(name.constData());
        QCOMPARE(t->topLevelItemCount(), 1);
        QTreeWidgetItem* top = t->topLevelItem(0);
        QCOMPARE(top->text(0), root);
        QCOMPARE(top->data(0, Qt::UserRole).toString(), QString("Root"));
        QCOMPARE(countItems(top), nodes);
        QCOMPARE(top->childCount(), groups);
        QVERIFY(top->isExpanded());
        QTreeWidgetItem* group = top->child(groups - 1);
        QCOMPARE(group->text(0), lastGroup);
        QVERIFY(group->isExpanded());
        // Every group but the last is closed: with 16 groups, indexes 0 to 14.
        for (int i = 0; i < groups - 1; ++i)
            QVERIFY2(!top->child(i)->isExpanded(), qPrintable(top->child(i)->text(0)));
        QTreeWidgetItem* leaf = group->child(group->childCount() - 1);
        QCOMPARE(leaf->text(0), lastLeaf);
        // The scroll to the last leaf may come only after the window is laid out, so the test
        // polls until the leaf lies wholly inside the viewport instead of checking once.
        QVERIFY(QTest::qWaitFor([&] { return t->viewport()->rect().contains(t->visualItemRect(leaf)); }));
        QCOMPARE(t->font().families().value(0), QString("Times New Roman"));
        QCOMPARE(t->font().pointSizeF(), 9.75);
        QVERIFY(t->rootIsDecorated());
    }

    // A leaf's key is a three-character code followed by what the other tree shows for the same
    // soil. By name, Adrian muck holds "1A1" and its number 777; by number, 508 holds "2A3" and
    // the name. The code returns in the address of the recommendation page, \temp\1A1.htm.
    void leafKeysFollowTheTreeLayout()
    {
        QCOMPARE(findItem(tree("tvwSoilSeries"), "Adrian muck")->data(0, Qt::UserRole).toString(),
                 QString("1A1777"));
        QCOMPARE(
            findItem(tree("tvwSoilSeries"), "Selma, bedrock substratum")->data(0, Qt::UserRole).toString(),
            QString("2A3508"));
        QCOMPARE(findItem(tree("tvwSoilNo"), "508")->data(0, Qt::UserRole).toString(),
                 QString("2A3Selma, bedrock substratum"));
        // The number groups span 50 each, so 2 falls in the first, 1~50, and the sixteenth ends at
        // 16 × 50 = 800.
        QCOMPARE(findItem(tree("tvwSoilNo"), "2")->parent()->text(0), QString("1~50"));
    }

    // The three addresses are given relative to the window's data path. The boxes are compared as
    // text, so the leading blank and the missing zero before the point, as in " .0811", are part
    // of what is expected.
    void choosingASoilFillsTitleDocumentsAndBoxes_data()
    {
        QTest::addColumn<QByteArray>("treeName");
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("map");
        QTest::addColumn<QString>("recommendation");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QStringList>("boxes");
        // In each set the fourth and fifth values repeat the first and second, because both
        // designs receive the same depth and conductivity.
        const QStringList setA{" 6.56168", " 8.346457", " .0811", " 6.56168", " 8.346457"};
        const QStringList setC{" 4.986876", " 1.570866", " .076", " 4.986876", " 1.570866"};
        const QStringList setH{" 6.003937", " 1.211024", " .127", " 6.003937", " 1.211024"};
        const QStringList setI{" 4.986876", " 1.228346", " .105", " 4.986876", " 1.228346"};
        const QStringList setU{" 5.577428", " .02952756", " .0484", " 5.577428", " .02952756"};
        QTest::newRow("a muck soil") << QByteArray("tvwSoilSeries") << "Adrian muck"
                                     << "Adrian muck ( 777 )"
                                     << "Distribution of Adrian muck in Carvonia"
                                     << "\\Soil Series\\Adrian.gif"
                                     << "\\temp\\1A1.htm"
                                     << "\\soil series\\ADRIAN.html" << setA;
        // The same soil reached through the other tree must give the same title, documents and
        // boxes as the row above.
        QTest::newRow("a muck soil, by number") << QByteArray("tvwSoilNo") << "777"
                                                << "Adrian muck ( 777 )"
                                                << "Distribution of Adrian muck in Carvonia"
                                                << "\\Soil Series\\Adrian.gif"
                                                << "\\temp\\1A1.htm"
                                                << "\\soil series\\ADRIAN.html" << setA;
        // The full name, comma and all, stands in the title and the caption, while the map and the
        // description use only "Selma".
        QTest::newRow("Selma on bedrock") << QByteArray("tvwSoilSeries") << "Selma, bedrock substratum"
                                          << "Selma, bedrock substratum ( 508 )"
                                          << "Distribution of Selma, bedrock substratum in Carvonia"
                                          << "\\Soil Series\\Selma.gif"
                                          << "\\temp\\2A3.htm"
                                          << "\\soil series\\SELMA.html" << setC;
        // The blank stays in the map's file name but becomes an underscore in the description's.
        QTest::newRow("a name with a blank") << QByteArray("tvwSoilSeries") << "La Hogue"
                                             << "La Hogue ( 102 )"
                                             << "Distribution of La Hogue in Carvonia"
                                             << "\\Soil Series\\La Hogue.gif"
                                             << "\\temp\\2B2.htm"
                                             << "\\soil series\\LA_HOGUE.html" << setI;
        // Here the recommendation page is named by the code and the soil number together, 2a4 and
        // 292, where the rows above use the code alone.
        QTest::newRow("a special page") << QByteArray("tvwSoilSeries") << "Wallkill"
                                        << "Wallkill ( 292 )"
                                        << "Distribution of Wallkill in Carvonia"
                                        << "\\Soil Series\\Wallkill.gif"
                                        << "\\temp\\2a4292.htm"
                                        << "\\soil series\\WALLKILL.html" << setH;
        QTest::newRow("the smallest conductivity") << QByteArray("tvwSoilSeries") << "Booker"
                                                   << "Booker ( 457 )"
                                                   << "Distribution of Booker in Carvonia"
                                                   << "\\Soil Series\\Booker.gif"
                                                   << "\\temp\\4a4457.htm"
                                                   << "\\soil series\\BOOKER.html" << setU;
    }
    // One double-click must update everything at once, so all results are read from the same
    // window without any further action.
    void choosingASoilFillsTitleDocumentsAndBoxes()
    {
        QFETCH(QByteArray, treeName);
        QFETCH(QString, leaf);
        QFETCH(QString, title);
        QFETCH(QString, caption);
        QFETCH(QString, map);
        QFETCH(QString, recommendation);
        QFETCH(QString, description);
        QFETCH(QStringList, boxes);
        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(treeName == "tvwSoilNo" ? 1 : 0);
        QTreeWidget* t = tree(treeName.constData());
        doubleClick(t, findItem(t, leaf));
        QCOMPARE(text("txtSerNo"), title);
        auto* label = child<QLabel>(window, "lblSoil");
        QCOMPARE(label->text(), caption);
        QVERIFY(label->isVisible());
        QCOMPARE(address("brwSoil"), window->dataPath() + map);
        QCOMPARE(address("brwRecommend"), window->dataPath() + recommendation);
        QCOMPARE(address("brwSeries"), window->dataPath() + description);
        QCOMPARE(soilBoxes(), boxes);
        // The series name is the soil's name whichever tree was used; for the leaf "777" it must
        // not be the number.
        QCOMPARE(window->seriesName(), leaf == "777" ? QString("Adrian muck") : leaf);
        // Neither the tab shown nor the pane shown changes.
        QCOMPARE(child<QTabWidget>(window, "tabSpacing")->currentIndex(), 2);
        QVERIFY(!child<DocumentPane>(window, "brwSeries")->isVisible());
    }

    // One node of each kind that is not a soil. The text must match exactly, so the letter keeps
    // its four leading blanks.
    void groupNodesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("treeName");
        QTest::addColumn<QString>("node");
        QTest::newRow("root") << QByteArray("tvwSoilSeries") << "Soil Series";
        QTest::newRow("letter") << QByteArray("tvwSoilSeries") << "    B";
        QTest::newRow("range") << QByteArray("tvwSoilNo") << "51~100";
    }
    // A double-click on a group reaches the window just as one on a leaf does, so the window has
    // to tell them apart. The boxes and the recommendation address are noted beforehand and
    // compared afterwards, while the map address must still be empty.
    void groupNodesChangeNothing()
    {
        QFETCH(QByteArray, treeName);
        QFETCH(QString, node);
        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(treeName == "tvwSoilNo" ? 1 : 0);
        QTreeWidget* t = tree(treeName.constData());
        const QStringList before = soilBoxes();
        const QString recommendation = address("brwRecommend");
        doubleClick(t, findItem(t, node));
        QCOMPARE(text("txtSerNo"), QString(" Select a Soil Series"));
        QVERIFY(!child<QLabel>(window, "lblSoil")->isVisible());
        QCOMPARE(soilBoxes(), before);
        QCOMPARE(address("brwRecommend"), recommendation);
        QVERIFY(address("brwSoil").isEmpty());
    }

    void enterOnALeafChoosesIt()
    {
        QTreeWidget* t = tree("tvwSoilSeries");
        QTreeWidgetItem* item = findItem(t, "Wallkill");
        // The keyboard route does not go through doubleClick, so the group is opened here to bring
        // the leaf into view.
        item->parent()->setExpanded(true);
        t->setCurrentItem(item);
        t->setFocus();
        // The key goes to the tree itself, which holds the focus and the current item, unlike
        // mouse clicks, which go to its viewport.
        QTest::keyClick(t, Qt::Key_Return);
        QCOMPARE(text("txtSerNo"), QString("Wallkill ( 292 )"));
    }

    // The description pane is hidden at the start, so its option is chosen first: each of the two
    // clicks then causes a visible change, and the second must undo the first.
    void documentOptionsSwitchThePanes()
    {
        auto* series = child<DocumentPane>(window, "brwSeries");
        auto* recommend = child<DocumentPane>(window, "brwRecommend");
        guitest::clickOption(child<QRadioButton>(window, "optSeriesDescription"));
        QVERIFY(series->isVisible());
        guitest::clickOption(child<QRadioButton>(window, "optDrainageRecommendation"));
        QVERIFY(!series->isVisible());
        QVERIFY(recommend->isVisible());
    }

    // Follows one choice of soil into both designs. The input values are checked before each
    // spacing, so a failure shows whether the soil failed to arrive or the calculation went wrong.
    void designsUseTheChosenSoil()
    {
        doubleClick(tree("tvwSoilSeries"), findItem(tree("tvwSoilSeries"), "Drummer"));
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        // The page must be in front before its button is clicked, since the simulated mouse needs
        // a visible target.
        tabs->setCurrentIndex(0);
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculate"), Qt::LeftButton);
        // Drummer: K 3.152 ft/day, f 0.076, impermeable layer at 4.986876 ft.
        QCOMPARE(guitest::steadyValues(*window).HydCon, 3.152f);
        QCOMPARE(guitest::steadyValues(*window).ImpDepth, 4.986876f);
        // Hooghoudt with K = 3.152 ft/day, d = 0.986876 ft, m = 3 ft, q = 0.03125 ft/day: 76.9 ft.
        QCOMPARE(text("txtSpacing"), QString(" 77"));

        // The soil is not chosen again; this design reads its own set of boxes, filled by the same
        // double-click.
        tabs->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>(window, "cmdTCal"), Qt::LeftButton);
        QCOMPARE(guitest::transientValues(*window).HydCon, 3.152f);
        QCOMPARE(guitest::transientValues(*window).DrainPor, 0.076f);
        QCOMPARE(guitest::transientValues(*window).TImpDepth, 4.986876f);
        // The falling water table from 3 ft to 2 ft above the drains in 1 day, f = 0.076: 46.7 ft.
        QCOMPARE(text("txtTSpacing"), QString(" 47"));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
QUARNEL_WINDOW_TEST_MAIN(TestSoilChoice)
#include "test_soil_choice.moc"
