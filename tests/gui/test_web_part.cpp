// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The web engine joins the program only once its window is on screen: before, no library
// of it is in the process; after, the panes' views are the engine's, sharing the window's
// GL context, and show the start documents. This test links no web engine itself, so the
// program's own path is the one taken. Run on the offscreen platform and under Xvfb.
#include "gui/window_test.h"
#include "ui/document_pane.h"
#include "ui/main_window.h"

#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QtTest>

using guitest::child;

namespace {

bool webEngineInProcess()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("libQt6WebEngine");
}

int darkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 96;
    return dark;
}

} // namespace

class TestWebPart : public guitest::WindowTest {
    Q_OBJECT

  protected:
    QWidget* createWindow() override
    {
        // Built, not shown: the fixture shows it.
        m_engineBeforeShow = webEngineInProcess();
        m_sharedBeforeShow = QOpenGLContext::globalShareContext() != nullptr;
        return new MainWindow;
    }

  private slots:
    void theEngineComesAfterTheWindowAndShowsTheStartDocuments()
    {
        QVERIFY(!m_engineBeforeShow);
        QVERIFY(!m_sharedBeforeShow);
        auto* pane = child<DocumentPane>(window, "brwRecommend");
        QWidget* view = guitest::viewOnceMade(*pane);
        QVERIFY(view);
        QVERIFY(webEngineInProcess());
        QVERIFY(QOpenGLContext::globalShareContext());
        QCOMPARE(view->metaObject()->className(), "QWebEngineView");
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QString("Using Quarnel"), 10000);
        QCOMPARE(view->property("url").toUrl(), pane->url());
        // Drawn, not only loaded: the page's dark text stands on its light background.
        QVERIFY(QTest::qWaitFor([&] { return darkPixels(view->grab().toImage()) > 100; }, 10000));
        auto* series = child<DocumentPane>(window, "brwSeries");
        QVERIFY(guitest::viewOnceMade(*series));
        QTRY_COMPARE_WITH_TIMEOUT(series->view()->property("url").toUrl(), series->url(), 10000);
    }

  private:
    bool m_engineBeforeShow = true;
    bool m_sharedBeforeShow = true;
};

QUARNEL_WINDOW_TEST_MAIN(TestWebPart)
#include "test_web_part.moc"
