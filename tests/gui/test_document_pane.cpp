// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The document pane: how the program's Windows-style addresses resolve on this system,
// what a real browser pane shows for a document it finds and for one it does not, and
// that of the addresses given before its view exists only the last is shown.
#include "gui/web_view.h"
#include "gui/window_test.h"
#include "ui/document_pane.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Makes the folders on the way to `path` as well, so that the callers can name files in folders
// that do not exist yet.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// toPlainText() returns at once and hands over the text later through the callback. This function
// waits for it, so that a test can use the text like an ordinary result.
QString plainText(QWebEnginePage* page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    // qWaitFor() runs the event loop while it waits, and without that the callback could not
    // arrive. On a timeout the returned words match nothing the tests look for, and they show in
    // the log why a check failed.
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QStringLiteral("(the page gave no text)");
    return text;
}

} // namespace

// All the tests read from one document folder, `root`, which is filled once in initTestCase(). The
// resolving tests call resolveDocumentAddress() directly, and the others go through a DocumentPane
// with its browser view.
class TestDocumentPane : public QObject {
    Q_OBJECT

    QTemporaryDir root;

  private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        writeFile(root.filePath("general.htm"),
                  "<html><head><title>General</title></head><body>Hello</body></html>");
        // Two folders whose names differ only in case, each with a file the other lacks. This
        // needs a file system that tells the cases apart. Only the name of the picture matters, so
        // its content is no more than a few bytes.
        writeFile(root.filePath("Soil Series/Adrian.gif"), "GIF89a");
        writeFile(root.filePath("soil series/ADRIAN.html"), "<html><body>Adrian</body></html>");
        writeFile(root.filePath("temp/2B2.htm"), "<html><body>2B2</body></html>");
        // Thirty levels of x beside a link X to it: every spelling leads on.
        QString folder = root.filePath("variants");
        // The link's target is relative, so X leads to the x beside it. With two ways on at each
        // of 30 levels there are 2 to the power of 30, or 1,073,741,824, spellings of the path to
        // the page. A search that followed each one would not come back in any useful time.
        for (int level = 0; level < 30; ++level) {
            QVERIFY(QDir(folder).mkpath("x"));
            QVERIFY(QFile::link("x", folder + "/X"));
            folder += "/x";
        }
        writeFile(folder + "/PAGE.HTM", "<html><body>deep</body></html>");
    }

    void resolvesAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // a path under root, a web address, or empty for not found
        QTest::newRow("backslash name") << "\\general.htm"
                                        << "general.htm";
        QTest::newRow("doubled backslash") << "\\\\general.htm"
                                           << "general.htm";
        // The folder "soil series" exists exactly as written but holds no Adrian.gif. The search
        // may not stop at the exact match and has to go on to "Soil Series".
        QTest::newRow("folder of another case") << "\\soil series\\Adrian.gif"
                                                << "Soil Series/Adrian.gif";
        QTest::newRow("file of another case") << "\\Soil Series\\adrian.GIF"
                                              << "Soil Series/Adrian.gif";
        QTest::newRow("both spellings kept apart when both exist") << "\\soil series\\ADRIAN.html"
                                                                   << "soil series/ADRIAN.html";
        QTest::newRow("group page in capitals") << "\\temp\\2b2.htm"
                                                << "temp/2B2.htm";
        QTest::newRow("missing page") << "\\temp\\9Z9.htm"
                                      << "";
        QTest::newRow("missing folder") << "\\maps\\Adrian.gif"
                                        << "";
        QTest::newRow("a folder is not a document") << "\\temp"
                                                    << "";
        // X exists under that very name at each level, so the expected path keeps the capitals and
        // only the page's own name changes case. The row for missing.htm is the harder one, since
        // no early hit can end the search.
        const QString variants = QStringLiteral("\\variants") + QStringLiteral("\\X").repeated(30);
        QTest::newRow("case variants all the way down")
            << variants + "\\page.htm"
            << "variants" + QStringLiteral("/X").repeated(30) + "/PAGE.HTM";
        QTest::newRow("case variants and no such page") << variants + "\\missing.htm"
                                                        << "";
        QTest::newRow("web address") << "http://example.org/a/b.htm"
                                     << "http://example.org/a/b.htm";
        // QUrl turns the scheme into lower case, hence "https" in the expected address.
        QTest::newRow("secure web address") << "HTTPS://example.org/x"
                                            << "https://example.org/x";
    }
    void resolvesAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // The folder is put in front of file addresses only; a web address has to reach the
        // function untouched.
        const bool web = address.contains("://");
        const ResolvedAddress resolved = resolveDocumentAddress(web ? address : root.path() + address);
        QCOMPARE(resolved.found, !expected.isEmpty());
        if (expected.isEmpty())
            QVERIFY(resolved.url.isEmpty());
        else if (web)
            QCOMPARE(resolved.url, QUrl(expected));
        else
            QCOMPARE(resolved.url, QUrl::fromLocalFile(QDir(root.path()).filePath(expected)));
    }

    void showsADocumentItFinds()
    {
        DocumentPane pane("brwTest");
        pane.resize(400, 300);
        pane.show();
        // The browser view is made only after the pane is shown, so the test waits for it here.
        // The spy below needs an existing view to connect to.
        QVERIFY(guitest::viewOnceMade(pane));
        // Connected before Navigate(), so that the signal cannot be missed.
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        pane.Navigate(root.path() + "\\general.htm");
        QVERIFY(loaded.wait(10000));
        QCOMPARE(loaded.first().first().toBool(), true);
        QCOMPARE(webView(pane)->title(), QString("General"));
        QVERIFY(pane.found());
    }

    void namesAnAddressItCannotFind_data()
    {
        QTest::addColumn<bool>("withAddress");
        QTest::newRow("a page pane names the address") << true;
        QTest::newRow("the small map pane gives one line") << false;
    }
    void namesAnAddressItCannotFind()
    {
        QFETCH(bool, withAddress);
        DocumentPane pane("brwTest");
        // The second argument decides whether the address is shown under the message, and both
        // cases are tested.
        pane.setNotFoundMessage("No map of this soil is in the document set.", withAddress);
        pane.resize(400, 300);
        pane.show();
        QVERIFY(guitest::viewOnceMade(pane));
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        // The "<b>" is there on purpose. Put into the page as it stands it would be read as a tag
        // and vanish from the plain text, so the address is found whole only if it was escaped.
        const QString address = root.path() + "\\Soil Series\\Nowhere <b>.gif";
        pane.Navigate(address);
        // The message is itself a page in the view, so its loading ends with the same signal as a
        // document's.
        QVERIFY(loaded.wait(10000));
        QVERIFY(!pane.found());
        QCOMPARE(pane.address(), address);
        const QString text = plainText(webView(pane)->page());
        QVERIFY2(text.contains("No map of this soil is in the document set."), qPrintable(text));
        QCOMPARE(text.contains(address), withAddress);
    }

    void theLastAddressGivenBeforeTheViewIsShown_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shows");
        QTest::newRow("a document after a missing one") << "\\temp\\9Z9.htm"
                                                        << "\\general.htm"
                                                        << "Hello";
        QTest::newRow("a missing one after a document") << "\\general.htm"
                                                        << "\\temp\\9Z9.htm"
                                                        << "This document is not in the document set:";
        QTest::newRow("another document after a document") << "\\general.htm"
                                                           << "\\temp\\2B2.htm"
                                                           << "2B2";
    }
    void theLastAddressGivenBeforeTheViewIsShown()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, shows);
        DocumentPane pane("brwTest");
        pane.Navigate(root.path() + first);
        pane.Navigate(root.path() + last);
        // Both addresses must have been given while there was no view, or the test would show
        // nothing about that case. The pane already reports the last one.
        QVERIFY(!webView(pane));
        QCOMPARE(pane.address(), root.path() + last);
        pane.resize(400, 300);
        pane.show();
        QWebEngineView* view = qobject_cast<QWebEngineView*>(guitest::viewOnceMade(pane));
        QVERIFY(view);
        QCOMPARE(view->objectName(), QString("brwTestView"));
        // The view may have begun to load before a spy could be connected to it, so the text is
        // read again and again until it matches or the time is up.
        QTRY_VERIFY_WITH_TIMEOUT(plainText(view->page()).contains(shows), 10000);
        // A single entry in the history means the first address was never loaded, not even for a
        // moment before the last.
        QCOMPARE(view->history()->count(), 1);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestDocumentPane)
#include "test_document_pane.moc"
