// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows through assistive technology and the keyboard alone: every box's
// accessible name, names unique among what is visible, tooltips, the tab order, and
// designs run with key presses only.
#include "gui/window_test.h"
#include "ui/guide_window.h"
#include "ui/main_window.h"
#include "ui/user_soil_dialog.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using guitest::child;

namespace {

// Asks Qt's accessibility layer instead of reading the widget's accessibleName property, so a name
// Qt derives by itself, such as a button's text, counts too. A widget without an interface yields
// an empty string, which duplicateNames reports like a missing name.
QString accessibleName(QWidget* widget)
{
    // The interface belongs to Qt's accessibility cache, so it must not be deleted here.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

// The named controls a user can reach in `window` as it stands: inputs, buttons,
// options, trees, panes. Static labels are not controls.
QStringList duplicateNames(QWidget* window)
{
    // Collects object names under each accessible name; a control without a name lands under the
    // empty key.
    QMap<QString, QStringList> byName;
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        // isVisible() is false for controls on a page that is not current, so the result covers
        // only what is on show at the time of the call. Callers must bring up the tab and mode
        // they mean before calling.
        if (!widget->isVisible() || qobject_cast<QLabel*>(widget) || widget->focusPolicy() == Qt::NoFocus)
            continue;
        // Only these four kinds are compared. A focusable widget of another kind, such as a tab
        // bar, is left out and may share a name.
        if (!qobject_cast<QLineEdit*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
            !qobject_cast<QTreeWidget*>(widget) && !qobject_cast<QComboBox*>(widget))
            continue;
        if (qobject_cast<QLineEdit*>(widget) && qobject_cast<QComboBox*>(widget->parentWidget()))
            continue; // the combo's own edit field speaks for the combo
        byName[accessibleName(widget)] << widget->objectName();
    }
    QStringList duplicates;
    // Two things count as a fault: a name held by several controls, and an empty name even if only
    // one control has it. Visible boxes a and b both named "Grade (%)" would give "'Grade (%)': a,
    // b". The two-argument arg() fills both places in one pass, so a percent sign inside a name
    // cannot be taken for a place marker.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        if (it.value().size() > 1 || it.key().isEmpty())
            duplicates << QString("'%1': %2").arg(it.key(), it.value().join(", "));
    return duplicates;
}

} // namespace

// Checks accessible names, tooltips, Tab order and key handling on the window the base fixture
// provides. The slots ending in _data fill the table for the slot of the same name without that
// ending, which reads its row with QFETCH. Most checks first bring a tab or an option on show,
// because visibility decides what duplicateNames sees and what Tab can reach. Widgets are looked
// up by object name, so renaming one in the window means changing the strings here.
class TestAccessibility : public guitest::WindowTest {
    Q_OBJECT

    QLineEdit* box(const char* name) { return child<QLineEdit>(window, name); }
    // The index is the page's position in tabSpacing: the tables below use 0 for steady, 1 for
    // transient, 2 for general information and 3 for drain pipes. Moving a page means changing
    // these numbers throughout.
    void showTab(int index) { child<QTabWidget>(window, "tabSpacing")->setCurrentIndex(index); }

  private slots:

    void boxesAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("accessible");
        // Names are compared to the letter, including the double spaces in some captions. The same
        // name may appear twice, as with txtImpDepth and txtTImpDepth, because those boxes are on
        // different tabs; uniqueness is demanded only among controls visible together. Boxes that
        // share one caption get a closing word, as in From, To and Step, to tell them apart.
        const std::pair<const char*, const char*> rows[] = {
            {"txtSerNo", "Soil series"},
            {"txtImpDepth", "Depth to Impermeable layer (ft)"},
            {"txtHydCon", "Hydraulic Conductivity (ft/day)"},
            {"txtDrainDepth", "Drain Depth (ft)"},
            {"txtMidDepth", "Depth to mid-drain  water table (ft)"},
            {"txtDCoeff", "Drainage Coefficient (in/day)"},
            {"txtSpacing", "Required Spacing (ft)"},
            {"txtMidDepth2", "Depth to steady state  water table (ft)"},
            {"txtDCLow", "Drainage Coefficient (in/day) From"},
            {"txtDCHigh", "Drainage Coefficient (in/day) To"},
            {"txtDCInc", "Drainage Coefficient (in/day) Step"},
            {"txtTImpDepth", "Depth to Impermeable layer (ft)"},
            {"txtTHydCon", "Hydraulic Conductivity (ft/day)"},
            {"txtTDrainPor", "Drainable Porosity"},
            {"txtTDrainDepth", "Drain Depth (ft)"},
            {"txtTIMidDepth", "Initial Depth to mid-drain  water table (ft)"},
            {"txtTFMidDepth", "Final depth to mid-drain water table (ft)"},
            {"txtTime", "Time (day)"},
            {"txtTSpacing", "Required Spacing (ft)"},
            {"txtDStart", "Depth to mid-drain  water table (ft) Starting"},
            {"txtDEnd", "Depth to mid-drain  water table (ft) Ending"},
            {"txtStartTime", "Time for  Drawdown (days) From"},
            {"txtEndTime", "Time for  Drawdown (days) To"},
            {"txtIncTime", "Time for  Drawdown (days) Step"},
            {"txtPipeDCoeff", "Drainage coefficient (in/day)"},
            {"txtPipeSpacing", "Drain spacing (ft)"},
            {"txtPipeArea", "Area (acres)"},
            {"txtLateralLength", "Lateral length (ft)"},
            {"optAreaGiven", "Area given"},
            {"optAreaFromLength", "Area from the lateral length and the spacing"},
            {"txtGrade", "Grade (%)"},
            {"txtRoughness", "Manning's n (blank: the material's)"},
            {"txtPipeSize", "Pipe size to check (in; blank: choose)"},
            {"chkSediment", "Fine sand or silt can enter the drains"},
            {"txtFieldArea", "Field area (acres)"},
            {"txtLateralCost", "Laterals installed ($/ft)"},
            {"txtMainLength", "Main length (ft)"},
            {"txtMainCost", "Main installed ($/ft)"},
            {"txtOtherCost", "Other costs ($/acre)"},
            {"txtInterest", "Interest rate (%/year)"},
            {"txtYears", "Life (years)"},
            {"txtReturn", "Return ($/acre/year)"},
            {"cmdPipeCalculate", "Calculate pipe and cost"},
            {"txtFlow", "Design flow (ft³/s)"},
            {"txtFlowGpm", "Design flow (gpm)"},
            {"txtDiameter", "Required inside diameter (in)"},
            {"txtChosenSize", "Pipe size (in)"},
            {"txtPipeN", "Manning's n of the size"},
            {"txtCapacity", "Capacity flowing full (ft³/s)"},
            {"txtVelocity", "Full-flow velocity (ft/s)"},
            {"txtDrainedArea", "Area the pipe drains (acres)"},
            {"txtLateralsPerAcre", "Laterals per acre (ft)"},
            {"txtLateralsTotal", "Laterals in all (ft)"},
            {"txtTotalCost", "Cost in all ($)"},
            {"txtCostPerAcre", "Cost per acre ($)"},
            {"txtCrf", "Capital recovery factor"},
            {"txtAnnualCost", "Cost per acre a year ($)"},
            {"txtPayback", "Simple payback (years)"},
            {"picCapacityChart", "Capacity chart: area drained against grade"},
            {"tvwSoilSeries", "Alphabetic Order"},
            {"tvwSoilNo", "Numeric Order"},
            {"brwSoil", "County map of the soil"},
            {"brwRecommend", "Drainage recommendation"},
            {"brwSeries", "Official series description"},
            {"txtFindSoil", "Find soil"},
            {"tvwMySoils", "My Soils"},
            {"txtField", "Field or site"},
            {"txtDesigner", "Designer"},
            {"txtNote", "Note"},
            {"cmdAddSoil", "Add a soil to My Soils"},
            {"cmdEditSoil", "Edit the selected soil of My Soils"},
            {"cmdDeleteSoil", "Delete the selected soil of My Soils"},
            {"cmdImportSoils", "Import CSV..."},
            {"cmdExportSoils", "Export CSV..."},
        };
        // The object name doubles as the row name, so a failure points straight at the control and
        // one row can be run alone.
        for (const auto& [name, accessible] : rows)
            QTest::newRow(name) << QByteArray(name) << QString(accessible);
    }
    void boxesAreNamedByTheirCaptions()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, accessible);
        // Uses findChild rather than child(): a missing control then fails its own row, whereas
        // child() would end the whole run with qFatal. Controls on hidden pages are found as well,
        // so no tab has to be shown here.
        QWidget* widget = window->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY(widget);
        QCOMPARE(accessibleName(widget), accessible);
    }

    void namesAreUniqueAmongVisibleControls_data()
    {
        // The mode column holds the object name of the option to click; it stays empty for a tab
        // where no option is to be chosen.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("metric");
        QTest::newRow("steady, spacing") << 0 << QByteArray("optSSpacing") << false;
        QTest::newRow("steady, range") << 0 << QByteArray("optSRange") << false;
        QTest::newRow("transient, time") << 1 << QByteArray("optTime") << false;
        QTest::newRow("transient, range") << 1 << QByteArray("optRange") << false;
        QTest::newRow("general information") << 2 << QByteArray() << false;
        QTest::newRow("drain pipes, area given") << 3 << QByteArray("optAreaGiven") << false;
        QTest::newRow("drain pipes, lateral length") << 3 << QByteArray("optAreaFromLength") << false;
        QTest::newRow("steady, range, metric") << 0 << QByteArray("optSRange") << true;
        QTest::newRow("transient, time, metric") << 1 << QByteArray("optTime") << true;
        QTest::newRow("drain pipes, lateral length, metric") << 3 << QByteArray("optAreaFromLength") << true;
    }
    void namesAreUniqueAmongVisibleControls()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        QFETCH(bool, metric);
        // Units come first, so the names are gathered from the window as it stands after the
        // switch.
        if (metric)
            window->setUnits(quarnel::UnitSystem::Metric);
        showTab(tab);
        // The tab has to be on show by now: clickOption works out the indicator's place from the
        // button's current geometry, and a page not yet shown may not have been laid out.
        if (!mode.isEmpty())
            guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        const QStringList duplicates = duplicateNames(window);
        QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join("; ")));
    }

    void mySoilsAndItsDialogAreNamed()
    {
        // duplicateNames skips hidden controls, so this page must be current and its pending
        // events handled before the names are gathered.
        child<QTabWidget>(window, "sstOrder")->setCurrentIndex(2);
        QCoreApplication::processEvents();
        QStringList duplicates = duplicateNames(window);
        QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join("; ")));
        // The limit separates an explanation from a repeated caption: "Designer" has 8 characters
        // and would fail, and a tooltip needs at least 21 to pass.
        for (const char* name : {"txtFindSoil", "tvwMySoils", "cmdAddSoil", "cmdEditSoil", "cmdDeleteSoil",
                                 "cmdImportSoils", "cmdExportSoils", "txtField", "txtDesigner", "txtNote"})
            QVERIFY2(child<QWidget>(window, name)->toolTip().size() > 20, name);

        // The dialog is shown rather than executed, so control stays with the test instead of an
        // event loop. The callback accepts any soil; nothing here submits the dialog.
        UserSoilDialog dialog(QStringLiteral("Add Soil"), {}, [](const quarnel::UserSoil&) { return true; });
        QVERIFY(guitest::showActive(&dialog));
        const std::pair<const char*, const char*> boxes[] = {
            {"txtSoilName", "Name"},
            {"txtSoilGroup", "Drainage group (optional)"},
            {"txtSoilHydCon", "Hydraulic conductivity (ft/day)"},
            {"txtSoilDrainPor", "Drainable porosity (fraction)"},
            {"txtSoilImpDepth", "Depth to the impermeable layer (ft)"},
            {"txtSoilNote", "Note (optional)"},
        };
        for (const auto& [name, accessible] : boxes) {
            QCOMPARE(accessibleName(child<QLineEdit>(&dialog, name)), QString(accessible));
            QVERIFY2(child<QLineEdit>(&dialog, name)->toolTip().size() > 20, name);
        }
        // The dialog is searched on its own; its names need not differ from those in the main
        // window.
        duplicates = duplicateNames(&dialog);
        QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join("; ")));
    }

    void everyDesignInputExplainsItself()
    {
        // Page 2, general information, is left out; the other listed pages hold the design inputs.
        for (int tab : {0, 1, 3, 4}) {
            // The search goes through the whole page, including boxes hidden in the current mode
            // and boxes that show results, so each line edit there needs a tooltip.
            const auto boxes =
                child<QTabWidget>(window, "tabSpacing")->widget(tab)->findChildren<QLineEdit*>();
            // Without a minimum count, a page with no boxes would pass the loop below unchecked.
            QVERIFY(boxes.size() >= 10);
            for (QLineEdit* b : boxes)
                QVERIFY2(b->toolTip().size() > 20, qPrintable(b->objectName()));
        }
        // These controls are not line edits, or are not certain to be reached by the search above,
        // so they are listed by name. A new one has to be added here to be covered.
        for (const char* name : {"cboMaterial", "chkSediment", "cmdPipeCalculate", "picCapacityChart",
                                 "cboPipeTexture", "chkPipeProtected", "cboPattern", "cboTexture",
                                 "cmdLayoutCalculate", "picFieldPlan", "grdPrices", "cmdBillExport"})
            QVERIFY2(child<QWidget>(window, name)->toolTip().size() > 20, name);
        // A long tooltip is not enough for this box: it must give the unit and mention choosing a
        // soil. Both searches are case-sensitive.
        QVERIFY(box("txtHydCon")->toolTip().contains("ft/day"));
        QVERIFY(box("txtHydCon")->toolTip().contains("choose a soil"));
    }

    void tabVisitsTheInputsInOrder_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QStringList>("order");
        // Each order begins with the option itself, since clicking it gives it the focus. With
        // optDC the coefficient is what is calculated, so txtDCoeff is expected to be passed over
        // while txtSpacing is a stop. The nine names here mean eight presses of Tab.
        QTest::newRow("steady") << 0 << QByteArray("optDC")
                                << QStringList{"optDC",         "txtImpDepth",  "txtHydCon",
                                               "txtDrainDepth", "txtMidDepth",  "Command3",
                                               "txtSpacing",    "cmdCalculate", "Command2"};
        QTest::newRow("steady range")
            << 0 << QByteArray("optSRange")
            << QStringList{"optSRange", "txtImpDepth", "txtHydCon",         "txtMidDepth2", "txtDCLow",
                           "txtDCHigh", "txtDCInc",    "cmdCalculateRange", "Command2"};
        QTest::newRow("transient") << 1 << QByteArray("optSpacing")
                                   << QStringList{"optSpacing",    "txtTImpDepth",   "txtTHydCon",
                                                  "txtTDrainPor",  "txtTDrainDepth", "txtTIMidDepth",
                                                  "txtTFMidDepth", "txtTime",        "cmdTCal",
                                                  "Command1"};
        QTest::newRow("transient range")
            << 1 << QByteArray("optRange")
            << QStringList{"optRange", "txtTImpDepth", "txtTHydCon", "txtTDrainPor", "txtDStart",
                           "txtDEnd",  "txtStartTime", "txtEndTime", "txtIncTime",   "cmdTRangeCalculate",
                           "Command1"};
        QTest::newRow("drain pipes") << 3 << QByteArray("optAreaGiven")
                                     << QStringList{"optAreaGiven",     "txtPipeArea",    "txtGrade",
                                                    "cboMaterial",      "txtRoughness",   "txtPipeSize",
                                                    "chkSediment",      "cboPipeTexture", "chkPipeProtected",
                                                    "cmdPipeCalculate", "txtFlow"};
        // Checks only as far as the two modes differ: txtLateralLength takes the place of
        // txtPipeArea, and the order then goes on to txtGrade.
        QTest::newRow("drain pipes, lateral length")
            << 3 << QByteArray("optAreaFromLength")
            << QStringList{"optAreaFromLength", "txtLateralLength", "txtGrade"};
    }
    void tabVisitsTheInputsInOrder()
    {
        QFETCH(int, tab);
        QFETCH(QByteArray, mode);
        QFETCH(QStringList, order);
        showTab(tab);
        guitest::clickOption(child<QRadioButton>(window, mode.constData()));
        // The list starts with whatever the click left focused, so an option that fails to take
        // the focus shows up as a wrong first entry. The window must be active, or there is no
        // focus widget to ask.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            // Each press goes to the control that holds the focus now, not to a fixed one, so the
            // walk follows the window's real tab chain.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // Comparing the complete lists lets a failure show the first position where the order
        // departs.
        QCOMPARE(visited, order);
    }

    // The cost's group of Drain Pipes and Cost, shown, is visited in the table's order.
    void tabVisitsTheCostGroupInOrder()
    {
        showTab(3);
        auto* groups = child<QTabWidget>(window, "tabPipeGroups");
        // The page must be visible before its first box is given the focus; a hidden widget would
        // not receive it at once.
        groups->setCurrentWidget(child<QWidget>(window, "pagCostScroll"));
        QCoreApplication::processEvents();
        const QStringList order{"txtFieldArea", "txtLateralCost", "txtMainLength", "txtMainCost",
                                "txtOtherCost", "txtInterest",    "txtYears",      "txtReturn"};
        // The focus is set directly because only the order inside the group is under test, not the
        // way into it.
        box("txtFieldArea")->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, order);
    }

    // A steady design, a coefficient and a transient design with key presses alone:
    // Tab to move, Ctrl+Tab to change the design tab, arrows within an option group,
    // typing, and Return.
    void keyboardAloneRunsTheDesigns()
    {
        // Presses Tab until the target has the focus and returns false if the focus stays put for
        // five seconds or 80 presses do not get there. A target already focused needs no press.
        // The focus must not be null at the start, as each press is sent to the current focus
        // widget.
        const auto move = [](QWidget* target, Qt::KeyboardModifiers modifiers) {
            for (int i = 0; i < 80 && QApplication::focusWidget() != target; ++i) {
                QWidget* before = QApplication::focusWidget();
                QTest::keyClick(before, Qt::Key_Tab, modifiers);
                // A document pane hands the focus on from its own process, a moment later.
                if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != before; }, 5000))
                    return false;
            }
            return QApplication::focusWidget() == target;
        };
        const auto tabTo = [&](QWidget* target) { return move(target, Qt::NoModifier); };
        // Qt treats Tab with Shift held as a step backwards, so the same helper serves both
        // directions.
        const auto backTo = [&](QWidget* target) { return move(target, Qt::ShiftModifier); };
        auto* tabs = child<QTabWidget>(window, "tabSpacing");
        QVERIFY(QApplication::focusWidget());
        // The tab bar is tried first; the tab widget itself is tried only if the bar was not
        // reached.
        const bool reached = tabTo(tabs->tabBar()) || tabTo(tabs);
        QVERIFY2(reached, qPrintable(QApplication::focusWidget()->objectName()));
        // Left stops at the first tab without wrapping round, so two presses reach index 0 from
        // any of the first three tabs.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(tabs->currentIndex(), 0);

        QVERIFY(tabTo(box("txtDCoeff")));
        // Selecting all first makes the typed text replace the old value instead of being added to
        // it.
        QTest::keyClick(box("txtDCoeff"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box("txtDCoeff"), "0.5");
        QTest::keyClick(box("txtDCoeff"), Qt::Key_Return);
        // Proves that Return really recalculates. If 0.5 already left " 87" in the box, the check
        // after 0.375 could pass on an old result.
        const QString halfInch = box("txtSpacing")->text();
        QVERIFY(halfInch != " 87" && halfInch != "80");
        QTest::keyClick(box("txtDCoeff"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box("txtDCoeff"), "0.375");
        QTest::keyClick(box("txtDCoeff"), Qt::Key_Return);
        // The leading space is part of the text the box shows, so it belongs in the comparison.
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));

        // The Drainage Coefficient option, reached with the arrow keys inside its group.
        QVERIFY(backTo(child<QRadioButton>(window, "optSSpacing")));
        // Qt lets Tab stop at the checked option of a group, while the arrow keys move between the
        // options and check the one they reach. Up from optSSpacing must therefore check optDC.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QVERIFY(child<QRadioButton>(window, "optDC")->isChecked());
        QVERIFY(tabTo(box("txtSpacing")));
        // With optDC checked the roles are reversed: the spacing is typed and the coefficient
        // comes out. A spacing of 80, narrower than the 87 before, raises the coefficient from
        // 0.375 to 0.439.
        QTest::keyClick(box("txtSpacing"), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box("txtSpacing"), "80");
        QTest::keyClick(box("txtSpacing"), Qt::Key_Return);
        QCOMPARE(box("txtDCoeff")->text(), QString("0.439"));

        // With Ctrl held, Tab does not move the focus between controls; the press travels up from
        // the focused box to the tab widget, which goes from page 0 to page 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(tabTo(box("txtTime")));
        // Enter on the keypad is a different key code from Return, so this covers the second key.
        // Nothing is typed first: " 86" comes from the values already in the boxes.
        QTest::keyClick(box("txtTime"), Qt::Key_Enter);
        QCOMPARE(box("txtTSpacing")->text(), QString(" 86"));
    }

    void returnRunsNoOptionHandler()
    {
        showTab(0);
        QTest::mouseClick(child<QPushButton>(window, "cmdCalculate"), Qt::LeftButton);
        QVERIFY(box("txtSpacing")->isEnabled());
        // Giving the focus with the mouse reason imitates a click into the box, so focus handlers
        // see what they would see from a user.
        box("txtDrainDepth")->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(box("txtDrainDepth"), Qt::Key_Return);
        // The spacing box stays the enabled result: no option received the focus.
        QVERIFY(box("txtSpacing")->isEnabled());
        QCOMPARE(box("txtSpacing")->text(), QString(" 87"));
    }

    void viewerClosesWithEscape()
    {
        QTest::mouseClick(child<QPushButton>(window, "Command2"), Qt::LeftButton);
        // The viewer is looked for among the window's children first and then among all top-level
        // windows, so the test does not depend on whether it has a parent.
        QPointer<QWidget> viewer = window->findChild<QWidget*>("frmBrowser");
        if (!viewer)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == "frmBrowser")
                    viewer = top;
        QVERIFY(viewer);
        viewer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(viewer, Qt::Key_Escape);
        // Escape must destroy the viewer, not merely hide it: the QPointer turns null only when
        // the object is deleted. The wait also lets a deletion put off to the event loop take
        // place.
        QVERIFY(QTest::qWaitFor([&] { return viewer.isNull(); }, 2000));
    }

    void guideIsNamedAndClosesWithEscape()
    {
        // Created with new because closing is expected to delete the guide; an object on the stack
        // would then be destroyed twice.
        auto* guide = new GuideWindow;
        QVERIFY(guitest::showActive(guide));
        // On this platform Qt reports an editable combo's text as its name, so the name
        // set for it is checked on the widget.
        QCOMPARE(child<QComboBox>(guide, "comDegDrain")->accessibleName(),
                 QString("Degree of surface drainage"));
        QCOMPARE(accessibleName(child<QLineEdit>(guide, "txtMineral")), QString("Mineral soil"));
        QCOMPARE(accessibleName(child<QLineEdit>(guide, "txtOrganic")), QString("Organic soil"));
        const QStringList duplicates = duplicateNames(guide);
        QVERIFY2(duplicates.isEmpty(), qPrintable(duplicates.join("; ")));
        // Set before Escape is pressed, so the deletion can be observed. The plain pointer must
        // not be used after that key press.
        QPointer<GuideWindow> alive(guide);
        // Escape starts from inside the combo box, which shows that the key reaches the window
        // even when an input holds the focus.
        child<QComboBox>(guide, "comDegDrain")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(QTest::qWaitFor([&] { return alive.isNull(); }, 2000));
    }
};

// The class with Q_OBJECT is declared in this source file, so its generated moc code is included
// at the end, where the class is already known.
QUARNEL_WINDOW_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
