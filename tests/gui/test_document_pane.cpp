// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The document pane: how the program's Windows-style addresses resolve on this system,
// that an address outside the pane's document set leads nowhere and what the set's pages
// may load, what a real browser pane shows for a document it finds and for one it does
// not, and that of the addresses given before its view exists only the last is shown.
#include "gui/web_view.h"
#include "gui/window_test.h"
#include "ui/document_pane.h"
#include "ui/document_set_bounds.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

namespace {

// Makes a test page with whatever parent folders it needs. A failed QVERIFY marks the running test
// failed but returns from this helper only, so the caller goes on to its next line.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The page's text as a reader would see it, without markup. The browser hands it over later
// through a callback, so the wait keeps the event loop running until the callback has set done.
QString plainText(QWebEnginePage* page)
{
    QString text;
    bool done = false;
    page->toPlainText([&](const QString& result) {
        text = result;
        done = true;
    });
    // After five seconds a fixed sentence stands in for the text. It holds none of the words the
    // tests look for, so their checks fail with a readable reason and do not hang.
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QStringLiteral("(the page gave no text)");
    return text;
}

} // namespace

// Both folders are filled once in initTestCase and only read after that, so the tests can run in
// any order. Each test that needs a pane makes its own, and no address or document root carries
// over from one row to the next.
class TestDocumentPane : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QTemporaryDir outside; // beside the set, reached from it by ".." and by links

  private slots:
    // Builds the set that the rows below name. If a check fails here, Qt Test runs none of the
    // test functions, so they may rely on every file and link made here.
    void initTestCase()
    {
        QVERIFY(root.isValid());
        writeFile(root.filePath("general.htm"),
                  "<html><head><title>General</title></head><body>Hello</body></html>");
        // Two folders that differ only in case, each with a file the other lacks. This needs a
        // file system that tells case apart; on one that does not, both files would land in one
        // folder and the rows about spelling would prove nothing.
        writeFile(root.filePath("Soil Series/Adrian.gif"), "GIF89a");
        writeFile(root.filePath("soil series/ADRIAN.html"), "<html><body>Adrian</body></html>");
        writeFile(root.filePath("temp/2B2.htm"), "<html><body>2B2</body></html>");
        // Thirty levels of x beside a link X to it: every spelling leads on.
        QString folder = root.filePath("variants");
        // Each level gets a folder x and a link X beside it, and the next level goes inside x.
        // With two spellings at each of 30 levels, 2^30 paths, over a billion, lead to the one
        // page at the bottom.
        for (int level = 0; level < 30; ++level) {
            QVERIFY(QDir(folder).mkpath("x"));
            // The link's target is the bare name x, which the system reads from the folder the
            // link is in, so each X leads to the x of its own level.
            QVERIFY(QFile::link("x", folder + "/X"));
            folder += "/x";
        }
        writeFile(folder + "/PAGE.HTM", "<html><body>deep</body></html>");
        QVERIFY(outside.isValid());
        writeFile(outside.filePath("secret.htm"), "<html><body>secret</body></html>");
        // Two ways out of the set whose own paths lie under root: a link to a whole folder and a
        // link to a single file. The second needs the temp folder, which writing 2B2.htm has
        // already made.
        QVERIFY(QFile::link(outside.path(), root.filePath("escape")));
        QVERIFY(QFile::link(outside.filePath("secret.htm"), root.filePath("temp/leak.htm")));
    }

    // The local addresses begin with a backslash because the test puts the root's path straight in
    // front of them, as in "/tmp/abc\general.htm", a mix of both separators.
    void resolvesAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected"); // a path under root, a web address, or empty for not found
        QTest::newRow("backslash name") << "\\general.htm"
                                        << "general.htm";
        QTest::newRow("doubled backslash") << "\\\\general.htm"
                                           << "general.htm";
        // The folder "soil series" exists exactly as spelled but has no Adrian.gif. The lookup
        // must go on to "Soil Series" and not stop at the first folder that matches.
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
        // The path exists, so a check for existence alone would pass it; only a file counts as
        // found.
        QTest::newRow("a folder is not a document") << "\\temp"
                                                    << "";
        // Every X matches a link exactly, so only the page's name needs its case mended. The
        // expected path keeps the X spelling: the answer is the path as found, with its links not
        // followed to x.
        const QString variants = QStringLiteral("\\variants") + QStringLiteral("\\X").repeated(30);
        QTest::newRow("case variants all the way down")
            << variants + "\\page.htm"
            << "variants" + QStringLiteral("/X").repeated(30) + "/PAGE.HTM";
        // The costliest case: no spelling ends in a page, so a search that tried both names at
        // every level would walk all 2^30 paths before giving up.
        QTest::newRow("case variants and no such page") << variants + "\\missing.htm"
                                                        << "";
        QTest::newRow("web address") << "http://example.org/a/b.htm"
                                     << "http://example.org/a/b.htm";
        QTest::newRow("secure web address") << "HTTPS://example.org/x"
                                            << "https://example.org/x";
    }
    void resolvesAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, expected);
        // A web address is passed as it stands; anything else is taken as a place under the test's
        // root.
        const bool web = address.contains("://");
        const ResolvedAddress resolved = resolveDocumentAddress(web ? address : root.path() + address);
        // An empty expected value means not found, and then the URL must be empty as well, so no
        // caller can load a leftover address.
        QCOMPARE(resolved.found, !expected.isEmpty());
        if (expected.isEmpty())
            QVERIFY(resolved.url.isEmpty());
        else if (web)
            QCOMPARE(resolved.url, QUrl(expected));
        else
            QCOMPARE(resolved.url, QUrl::fromLocalFile(QDir(root.path()).filePath(expected)));
    }

    void anAddressOutsideItsSetLeadsNowhere_data()
    {
        QTest::addColumn<QString>("setRoot"); // "ROOT" stands for the test's set
        QTest::addColumn<QString>("address"); // "ROOT" and "OUTSIDE" stand for the two folders
        QTest::addColumn<bool>("found");
        QTest::newRow("a page of the set") << "ROOT"
                                           << "ROOT\\general.htm" << true;
        QTest::newRow("a page of the set in another case") << "ROOT"
                                                           << "ROOT\\temp\\2b2.HTM" << true;
        // The set's path in capitals names no folder as spelled, so it has to be matched without
        // regard to case before the page can be seen to lie inside it.
        QTest::newRow("the set named in another case") << "ROOT_IN_CAPITALS"
                                                       << "ROOT\\general.htm" << true;
        // Both temporary folders stand side by side, so this path leads to a file that exists. The
        // refusal therefore comes from the set's bounds and not from a missing page.
        QTest::newRow("up out of the set") << "ROOT"
                                           << "ROOT\\..\\OUTSIDE_NAME\\secret.htm" << false;
        QTest::newRow("through a folder link out of the set") << "ROOT"
                                                              << "ROOT\\escape\\secret.htm" << false;
        QTest::newRow("through a file link out of the set") << "ROOT"
                                                            << "ROOT\\temp\\leak.htm" << false;
        QTest::newRow("the page of another set") << "ROOT\\temp"
                                                 << "ROOT\\general.htm" << false;
        QTest::newRow("no set given") << ""
                                      << "ROOT\\general.htm" << false;
        QTest::newRow("a set named relative to the current folder") << "RELATIVE"
                                                                    << "ROOT\\general.htm" << false;
        QTest::newRow("a web address from a local set") << "ROOT"
                                                        << "http://example.org/general.htm" << false;
        QTest::newRow("a page of a set on the web") << "https://example.org/docs"
                                                    << "https://example.org/docs\\general.htm" << true;
        // "docs-old" begins with the text "docs", so comparing the addresses as plain text would
        // let it in; the set has to end at a whole folder name.
        QTest::newRow("beside a set on the web") << "https://example.org/docs"
                                                 << "https://example.org/docs-old/general.htm" << false;
        QTest::newRow("a local page from a set on the web") << "https://example.org/docs"
                                                            << "ROOT\\general.htm" << false;
    }
    void anAddressOutsideItsSetLeadsNowhere()
    {
        QFETCH(QString, setRoot);
        QFETCH(QString, address);
        QFETCH(bool, found);
        // Puts the real paths in place of the words. ROOT goes last because ROOT_IN_CAPITALS
        // contains it: replaced first, it would leave a path ending in "_IN_CAPITALS".
        const auto place = [&](QString text) {
            text.replace("ROOT_IN_CAPITALS", root.path().toUpper());
            text.replace("RELATIVE", QDir::current().relativeFilePath(root.path()));
            text.replace("OUTSIDE_NAME", QFileInfo(outside.path()).fileName());
            return text.replace("ROOT", root.path());
        };
        // Shows that the relative path does reach the set from the current folder, so its row is
        // refused for being relative and not for leading nowhere.
        QVERIFY(QFileInfo::exists(QDir::current().relativeFilePath(root.path())));
        DocumentPane pane("brwTest");
        pane.setDocumentRoot(place(setRoot));
        // The pane is never shown here: the answer is there as soon as Navigate returns, before
        // any browser view exists. The document root is set first because the address is judged
        // against it.
        pane.Navigate(place(address));
        QCOMPARE(pane.found(), found);
        QCOMPARE(pane.url().isEmpty(), !found);
        // A refused address is still remembered as it was given, though the pane's URL stays
        // empty.
        QCOMPARE(pane.address(), place(address));
    }

    void whatAPageOfTheSetMayLoad_data()
    {
        QTest::addColumn<QString>("setRoot"); // "ROOT" as above; empty for a page of the program's own
        QTest::addColumn<QString>("url");     // "ROOT" and "OUTSIDE" as above
        QTest::addColumn<bool>("admitted");
        const QString file = QStringLiteral("file://ROOT");
        QTest::newRow("its own stylesheet") << "ROOT" << file + "/general.htm" << true;
        QTest::newRow("a picture named in another case")
            << "ROOT" << file + "/soil series/adrian.GIF" << true;
        // Admission asks only where a file would lie, not whether it is there, so a missing
        // picture inside the set is admitted.
        QTest::newRow("a picture missing from the set") << "ROOT" << file + "/maps/none.gif" << true;
        QTest::newRow("a file up out of the set") << "ROOT"
                                                  << "file://OUTSIDE/secret.htm" << false;
        QTest::newRow("a file through a link") << "ROOT" << file + "/temp/leak.htm" << false;
        // The path part names a real page of the set, but the host makes it a file of another
        // machine.
        QTest::newRow("a file on another host") << "ROOT"
                                                << "file://server/ROOT/general.htm" << false;
        QTest::newRow("the web from a local page") << "ROOT"
                                                   << "https://example.org/x.png" << false;
        QTest::newRow("plain http from a local page") << "ROOT"
                                                      << "http://127.0.0.1:9/x.png" << false;
        QTest::newRow("another scheme") << "ROOT"
                                        << "ftp://example.org/x" << false;
        // A data address carries its content in itself and so reaches neither a file nor the
        // network.
        QTest::newRow("a picture written into the page") << "ROOT"
                                                         << "data:image/gif;base64,R0lGOD==" << true;
        QTest::newRow("an empty frame") << "ROOT"
                                        << "about:blank" << true;
        // What a page loads is held less tightly than where the pane may go: a set on the web
        // admits pictures from other hosts, while the pane refuses a page beside its set.
        QTest::newRow("a web page's pictures anywhere on the web")
            << "https://example.org/docs"
            << "http://pictures.example.net/a.png" << true;
        QTest::newRow("a local file from a web page")
            << "https://example.org/docs" << file + "/general.htm" << false;
        QTest::newRow("a program's page: itself") << ""
                                                  << "data:text/html,x" << true;
        QTest::newRow("a program's page: a local file") << "" << file + "/general.htm" << false;
        QTest::newRow("a program's page: the web") << ""
                                                   << "https://example.org/x.png" << false;
    }
    void whatAPageOfTheSetMayLoad()
    {
        QFETCH(QString, setRoot);
        QFETCH(QString, url);
        QFETCH(bool, admitted);
        setRoot.replace("ROOT", root.path());
        url.replace("ROOT", root.path()).replace("OUTSIDE", outside.path());
        QCOMPARE(DocumentSetBounds(setRoot).admits(QUrl(url)), admitted);
    }

    void onlyWebLinksLeaveForTheBrowser()
    {
        QVERIFY(DocumentSetBounds::opensOutside(QUrl("https://example.org/a")));
        // QUrl turns the scheme to lower case, so capitals in a link make no difference.
        QVERIFY(DocumentSetBounds::opensOutside(QUrl("HTTP://example.org/a")));
        QVERIFY(!DocumentSetBounds::opensOutside(QUrl("mailto:someone@example.org")));
        QVERIFY(!DocumentSetBounds::opensOutside(QUrl::fromLocalFile(outside.filePath("secret.htm"))));
        QVERIFY(!DocumentSetBounds::opensOutside(QUrl("javascript:alert(1)")));
        QVERIFY(!DocumentSetBounds::opensOutside(QUrl("ftp://example.org/x")));
    }

    // A backslash ends a folder name just as a slash does. A local folder comes back without a
    // closing slash, while a web folder keeps it and loses the query.
    void theSetOfADocumentIsItsFolder_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("folder");
        QTest::newRow("a local page") << "/usr/share/quarnel/docs/soils.htm"
                                      << "/usr/share/quarnel/docs";
        QTest::newRow("a Windows-style address") << "/srv/docs\\soils.htm"
                                                 << "/srv/docs";
        QTest::newRow("a web page") << "https://example.org/drain/soils.htm?x=1"
                                    << "https://example.org/drain/";
    }
    void theSetOfADocumentIsItsFolder()
    {
        QFETCH(QString, address);
        QFETCH(QString, folder);
        QCOMPARE(documentFolderOf(address), folder);
    }

    void showsADocumentItFinds()
    {
        DocumentPane pane("brwTest");
        pane.resize(400, 300);
        pane.show();
        QVERIFY(guitest::viewOnceMade(pane));
        // The view exists only once the pane has been shown, and the spy must be listening before
        // Navigate, or a quick load could finish unseen and the wait would run out.
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        pane.setDocumentRoot(root.path());
        pane.Navigate(root.path() + "\\general.htm");
        QVERIFY(loaded.wait(10000));
        // The signal also comes when a load fails, with false as its argument, so its arrival
        // alone proves nothing.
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
        pane.setNotFoundMessage("No map of this soil is in the document set.", withAddress);
        pane.resize(400, 300);
        pane.show();
        QVERIFY(guitest::viewOnceMade(pane));
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        // The tag in the name checks that the address is escaped in the message page. Put in as
        // markup, "<b>" would vanish from the plain text and the address would no longer be found
        // in it.
        const QString address = root.path() + "\\Soil Series\\Nowhere <b>.gif";
        pane.Navigate(address);
        // The message is itself a page loaded into the view, so the same signal tells when its
        // text can be read.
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
    // Both addresses are given while there is no view, and the pane must hold on to the later one
    // until showing it brings the view into being.
    void theLastAddressGivenBeforeTheViewIsShown()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, shows);
        DocumentPane pane("brwTest");
        pane.setDocumentRoot(root.path());
        pane.Navigate(root.path() + first);
        pane.Navigate(root.path() + last);
        QVERIFY(!webView(pane));
        QCOMPARE(pane.address(), root.path() + last);
        pane.resize(400, 300);
        pane.show();
        QWebEngineView* view = qobject_cast<QWebEngineView*>(guitest::viewOnceMade(pane));
        QVERIFY(view);
        QCOMPARE(view->objectName(), QString("brwTestView"));
        // The view may still be on its way to the page, so the text is read again until the
        // expected words appear or ten seconds have passed.
        QTRY_VERIFY_WITH_TIMEOUT(plainText(view->page()).contains(shows), 10000);
        // One history entry proves that the first address was never loaded; had it been shown even
        // briefly, there would be two.
        QCOMPARE(view->history()->count(), 1);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestDocumentPane)
#include "test_document_pane.moc"
