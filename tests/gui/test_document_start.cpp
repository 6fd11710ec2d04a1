// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window appears before the web engine starts: its document panes wait with a
// placeholder and make their views once the window is exposed, then show the start
// documents, or the pages of a soil chosen while they waited, and take their places in
// the tab order once they show a document. Loads real pages, so it runs in an executable
// of its own.
#include "gui/web_view.h"
#include "gui/window_test.h"
#include "ui/document_pane.h"
#include "ui/main_window.h"

#include <QTabBar>
#include <QTreeWidget>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <QtTest>

#include <algorithm>

using guitest::child;

namespace {

QString plainText(QWebEnginePage* page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QStringLiteral("(the page gave no text)");
    return text;
}

const char* const PaneNames[] = {"brwSoil", "brwRecommend", "brwSeries"};

// Counts the web views in existence when `window` is first exposed.
class FirstExposure : public QObject {
  public:
    explicit FirstExposure(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    int viewsThen = -1;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && viewsThen < 0 && watched == m_window->windowHandle() &&
            m_window->windowHandle()->isExposed())
            viewsThen = countViews();
        return false;
    }

  private:
    static int countViews()
    {
        const QWidgetList widgets = QApplication::allWidgets();
        return int(std::count_if(widgets.cbegin(), widgets.cend(),
                                 [](QWidget* w) { return qobject_cast<QWebEngineView*>(w); }));
    }

    QWidget* m_window;
};

// The widgets Tab can stop at, in the window's focus chain: the widget a document view
// shows its page in goes by the view's name; a tab bar's own scroll buttons are left out.
QStringList tabStops(QWidget* window)
{
    QStringList names;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
            qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        QString name = w->objectName();
        for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
            if (qobject_cast<QWebEngineView*>(up))
                name = up->objectName();
        names << (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name);
    }
    return names;
}

} // namespace

class TestDocumentStart : public QObject {
    Q_OBJECT

    static DocumentPane* pane(MainWindow& window, const char* name)
    {
        return child<DocumentPane>(&window, name);
    }

    static bool allViewsMade(MainWindow& window)
    {
        for (const char* name : PaneNames)
            if (!guitest::viewOnceMade(*pane(window, name)))
                return false;
        return true;
    }

  private slots:
    void theWindowIsExposedBeforeAnyViewExists()
    {
        MainWindow window;
        for (const char* name : PaneNames) {
            QVERIFY2(!webView(*pane(window, name)), name);
            QVERIFY(pane(window, name)->findChildren<QWebEngineView*>().isEmpty());
        }
        // The start documents are asked for at once, and kept till the views exist.
        QCOMPARE(pane(window, "brwRecommend")->address(), window.dataPath() + "\\general.htm");
        QCOMPARE(pane(window, "brwSeries")->address(), window.dataPath() + "\\soilreg.jpg");
        QVERIFY(pane(window, "brwRecommend")->found());
        FirstExposure exposure(&window);
        QVERIFY(guitest::showActive(&window));
        QTRY_VERIFY(exposure.viewsThen >= 0);
        QCOMPARE(exposure.viewsThen, 0);
        QVERIFY(allViewsMade(window));
        for (const char* name : PaneNames)
            QCOMPARE(webView(*pane(window, name))->objectName(), QString(name) + "View");
    }

    void theStartDocumentsAppearOnceTheViewsExist()
    {
        MainWindow window;
        QVERIFY(guitest::showActive(&window));
        QVERIFY(allViewsMade(window));
        QWebEngineView* recommend = webView(*pane(window, "brwRecommend"));
        QTRY_COMPARE_WITH_TIMEOUT(recommend->title(), QString("Using Quarnel"), 10000);
        QCOMPARE(recommend->url(), pane(window, "brwRecommend")->url());
        QTRY_COMPARE_WITH_TIMEOUT(webView(*pane(window, "brwSeries"))->url(),
                                  pane(window, "brwSeries")->url(), 10000);
        QVERIFY(pane(window, "brwSeries")->url().toLocalFile().endsWith("/soilreg.jpg"));
    }

    void aSoilChosenWhileTheEngineStartsShowsItsPages()
    {
        MainWindow window;
        auto* tree = child<QTreeWidget>(&window, "tvwSoilSeries");
        const auto items = tree->findItems("Drummer", Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        emit tree->itemDoubleClicked(items.first(), 0);
        for (const char* name : PaneNames)
            QVERIFY2(!webView(*pane(window, name)), name);
        QCOMPARE(pane(window, "brwRecommend")->address(), window.dataPath() + "\\temp\\2A1.htm");

        QVERIFY(guitest::showActive(&window));
        QVERIFY(allViewsMade(window));
        QWebEngineView* recommend = webView(*pane(window, "brwRecommend"));
        QWebEngineView* series = webView(*pane(window, "brwSeries"));
        QTRY_COMPARE_WITH_TIMEOUT(recommend->title(), QString("Drainage group 2A1"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(series->title(), QString("Drummer"), 10000);
        // The start documents asked for before were never loaded.
        QCOMPARE(recommend->history()->count(), 1);
        QCOMPARE(series->history()->count(), 1);
        // The bundled set has no county maps: the map pane says so.
        QWebEngineView* map = webView(*pane(window, "brwSoil"));
        QTRY_VERIFY_WITH_TIMEOUT(plainText(map->page()).contains("No map in this document set."), 10000);
    }

    void thePanesTakeTheirPlacesInTheTabOrder()
    {
        MainWindow window;
        const QStringList waiting = tabStops(&window);
        // The trees' column (My Soils last), the map pane's place, the title.
        QVERIFY2(waiting.join(' ').contains("tvwSoilNo tvwMySoils"), qPrintable(waiting.join(' ')));
        QVERIFY2(waiting.join(' ').contains("cmdExportSoils txtSerNo"), qPrintable(waiting.join(' ')));
        QVERIFY(guitest::showActive(&window));
        QVERIFY(allViewsMade(window));
        const QStringList started = tabStops(&window);
        QVERIFY2(started.join(' ').contains("optSeriesDescription brwRecommendView brwSeriesView cmdPath"),
                 qPrintable(started.join(' ')));
        // The map pane has no document yet, and nothing to stop at.
        QVERIFY(!started.contains("brwSoilView"));
        auto* tree = child<QTreeWidget>(&window, "tvwSoilSeries");
        emit tree->itemDoubleClicked(
            tree->findItems("Drummer", Qt::MatchExactly | Qt::MatchRecursive).first(), 0);
        const QStringList chosen = tabStops(&window);
        QVERIFY2(chosen.join(' ').contains("cmdExportSoils brwSoilView txtSerNo"),
                 qPrintable(chosen.join(' ')));
        // Nothing else moved.
        QStringList withoutPanes = chosen;
        withoutPanes.removeIf([](const QString& name) { return name.startsWith("brw"); });
        QCOMPARE(withoutPanes, waiting);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestDocumentStart)
#include "test_document_start.moc"
