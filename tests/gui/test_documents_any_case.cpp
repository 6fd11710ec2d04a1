// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A document set copied from a disk that ignores case, every file and folder name in
// capitals while the pages still name each other in small letters: the panes show its
// pages whole, with their stylesheet, their pictures and their links to each other.
#include "gui/web_view.h"
#include "gui/window_test.h"
#include "ui/document_pane.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

namespace {

const QString BundledDocs = QDir::cleanPath(QStringLiteral(QUARNEL_DOCS_DIR));

// The colour quarnel.css gives headings; without the stylesheet they are black.
const QString HeadingColour = QStringLiteral("rgb(26, 61, 124)");

// In the test's own script world: the pages' own scripts do not run.
QVariant evaluate(QWebEnginePage* page, const QString& script)
{
    QVariant result;
    bool done = false;
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant& value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QStringLiteral("(the page gave no answer)");
    return result;
}

QString headingColour(QWebEnginePage* page)
{
    return evaluate(page, QStringLiteral("getComputedStyle(document.querySelector('h1')).color")).toString();
}

// Copies the bundled set with every name in capitals; false when a file cannot be copied.
bool copyInCapitals(const QString& from, const QString& to)
{
    QDirIterator entries(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int copied = 0;
    while (entries.hasNext()) {
        const QString file = entries.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file).toUpper());
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
        ++copied;
    }
    return copied > 0;
}

} // namespace

class TestDocumentsAnyCase : public QObject {
    Q_OBJECT

    QTemporaryDir copy;
    QString root; // the copy, as a document root: addresses append "\name" to it

    // Shows the document an address leads to in a new pane and waits for it.
    bool navigate(DocumentPane& pane, const QString& address)
    {
        if (!guitest::viewOnceMade(pane))
            return false;
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        pane.setDocumentRoot(root);
        pane.Navigate(root + address);
        return pane.found() && loaded.wait(10000) && loaded.first().first().toBool();
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(copy.isValid());
        QVERIFY(copyInCapitals(BundledDocs, copy.path()));
        root = copy.path();
        QVERIFY(QFileInfo::exists(root + "/QUARNEL.CSS"));
        QVERIFY(QFileInfo::exists(root + "/SOIL SERIES/DRUMMER.HTML"));
        QVERIFY(!QFileInfo::exists(root + "/quarnel.css"));
    }

    void eachPageHasItsStylesheet_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("title");
        QTest::newRow("general page") << "\\general.htm"
                                      << "Using Quarnel";
        QTest::newRow("series description") << "\\soil series\\DRUMMER.html"
                                            << "Drummer";
        QTest::newRow("group recommendation") << "\\temp\\2A1.htm"
                                              << "Drainage group 2A1";
    }
    void eachPageHasItsStylesheet()
    {
        QFETCH(QString, address);
        QFETCH(QString, title);
        DocumentPane pane("brwTest");
        pane.resize(500, 400);
        pane.show();
        QVERIFY2(navigate(pane, address), qPrintable(address));
        QCOMPARE(webView(pane)->title(), title);
        QCOMPARE(headingColour(webView(pane)->page()), HeadingColour);
    }

    // No page of the bundled set shows a picture; a page of a copied set names its
    // pictures as it names its stylesheet, in the case it was written in.
    void aPictureNamedInAnotherCaseLoads()
    {
        DocumentPane pane("brwTest");
        pane.resize(500, 400);
        pane.show();
        QVERIFY(navigate(pane, "\\general.htm"));
        evaluate(webView(pane)->page(),
                 QStringLiteral("const picture = document.createElement('img');"
                                "picture.id = 'catalogue'; picture.src = 'soilreg.jpg';"
                                "document.body.appendChild(picture); true"));
        const QString done = QStringLiteral("document.getElementById('catalogue').complete");
        QVERIFY(QTest::qWaitFor([&] { return evaluate(webView(pane)->page(), done).toBool(); }, 10000));
        const QSize size = QImageReader(BundledDocs + "/soilreg.jpg").size();
        QVERIFY(size.width() > 0);
        QCOMPARE(evaluate(webView(pane)->page(), "document.getElementById('catalogue').naturalWidth").toInt(),
                 size.width());
        QCOMPARE(
            evaluate(webView(pane)->page(), "document.getElementById('catalogue').naturalHeight").toInt(),
            size.height());
    }

    void aLinkLeadsToItsPage_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("target"); // under the copy
        QTest::addColumn<QString>("title");
        QTest::newRow("general page to the steady help") << "\\general.htm"
                                                         << "steady.htm"
                                                         << "STEADY.HTM"
                                                         << "Steady state drainage design";
        QTest::newRow("description to its group, up a folder") << "\\soil series\\DRUMMER.html"
                                                               << "../temp/2A1.htm"
                                                               << "TEMP/2A1.HTM"
                                                               << "Drainage group 2A1";
        QTest::newRow("group to a description, a folder with a blank") << "\\temp\\2A1.htm"
                                                                       << "../soil%20series/DRUMMER.html"
                                                                       << "SOIL SERIES/DRUMMER.HTML"
                                                                       << "Drummer";
    }
    void aLinkLeadsToItsPage()
    {
        QFETCH(QString, address);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, title);
        DocumentPane pane("brwTest");
        pane.resize(500, 400);
        pane.show();
        QVERIFY(navigate(pane, address));
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        const QString click = QStringLiteral("const link = document.querySelector('a[href=\"%1\"]');"
                                             "if (link) link.click(); !!link")
                                  .arg(link);
        QVERIFY2(evaluate(webView(pane)->page(), click).toBool(), qPrintable(link + " is not on the page"));
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(webView(pane)->url(), QUrl::fromLocalFile(QDir(root).filePath(target)));
        QCOMPARE(webView(pane)->title(), title);
        QCOMPARE(headingColour(webView(pane)->page()), HeadingColour);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestDocumentsAnyCase)
#include "test_documents_any_case.moc"
