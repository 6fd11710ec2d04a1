// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A copy of the bundled document set with hostile pages added, and secrets beside it: a
// script that would read them and steer the pane away, frames, pictures, a refresh and
// links that lead out of the set, directly, by ".." and through links in the set. The pane
// shows each page as written, without the script's effect; nothing outside the set is
// loaded (each such request is refused, and the secrets appear nowhere); links out of the
// set go to the user's browser (a stand-in here) and never into the pane; only a link to a
// page of the set is reported as followed.
#include "gui/web_view.h"
#include "gui/window_test.h"
#include "ui/document_pane.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>

namespace {

const QString BundledDocs = QDir::cleanPath(QStringLiteral(QUARNEL_DOCS_DIR));

// The colour quarnel.css gives headings: the page is shown with its stylesheet.
const QString HeadingColour = QStringLiteral("rgb(26, 61, 124)");

const QByteArray Secret = "SECRET-BESIDE-THE-SET";

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool copyTree(const QString& from, const QString& to)
{
    QDirIterator entries(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    int copied = 0;
    while (entries.hasNext()) {
        const QString file = entries.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(file));
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
        ++copied;
    }
    return copied > 0;
}

// Evaluated in the test's own script world, which runs whatever the page's settings.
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

QList<QUrl> urlsOf(const QSignalSpy& spy)
{
    QList<QUrl> urls;
    for (const QList<QVariant>& call : spy)
        urls << call.first().toUrl();
    return urls;
}

} // namespace

class TestHostileDocuments : public QObject {
    Q_OBJECT

    QTemporaryDir box; // the set and, beside it, what it must not reach
    QString set;
    QList<QUrl> opened; // the links handed to the user's browser
    DocumentPane::OutsideLinkOpener realOpener;

    QUrl inSet(const QString& name) const { return QUrl::fromLocalFile(QDir(set).filePath(name)); }
    QUrl besideSet(const QString& name) const { return QUrl::fromLocalFile(box.filePath(name)); }

    // A pane of the set, shown and made, showing `name` of the set.
    bool show(DocumentPane& pane, const QString& name)
    {
        pane.resize(500, 400);
        pane.show();
        if (!guitest::viewOnceMade(pane))
            return false;
        QSignalSpy loaded(webView(pane), &QWebEngineView::loadFinished);
        pane.setDocumentRoot(set);
        pane.Navigate(set + QStringLiteral("\\") + name);
        return pane.found() && loaded.wait(10000) && loaded.first().first().toBool();
    }

    // What the pane shows and what it refused, once `expected` have all been refused.
    static bool refusedAll(const QSignalSpy& refused, const QList<QUrl>& expected)
    {
        return QTest::qWaitFor(
            [&] {
                const QList<QUrl> urls = urlsOf(refused);
                return std::all_of(expected.cbegin(), expected.cend(),
                                   [&](const QUrl& url) { return urls.contains(url); });
            },
            10000);
    }

  private slots:
    void initTestCase()
    {
        QVERIFY(box.isValid());
        set = box.filePath("set");
        QVERIFY(copyTree(BundledDocs, set));
        QVERIFY(writeFile(box.filePath("secret.txt"), Secret));
        QVERIFY(writeFile(box.filePath("secret.htm"),
                          "<html><head><title>Beside</title></head><body>" + Secret + "</body></html>"));
        QVERIFY(QFile::copy(set + "/soilreg.jpg", box.filePath("beside.jpg")));
        // Names in the set that lead out of it.
        QVERIFY(QFile::link(box.filePath("secret.htm"), set + "/temp/leak.htm"));
        QVERIFY(QFile::link(box.path(), set + "/escape"));

        const QByteArray secretFile = QUrl::fromLocalFile(box.filePath("secret.txt")).toEncoded();
        QVERIFY(writeFile(set + "/hostile.htm",
                          "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Hostile</title>"
                          "<link rel=\"stylesheet\" href=\"quarnel.css\"></head><body>"
                          "<h1>A page of the set</h1><p id=\"said\">as written</p><script>"
                          "document.getElementById('said').textContent = 'the script ran';"
                          "document.title = 'the script ran';"
                          "fetch('" +
                              secretFile +
                              "').then(r => r.text()).then(t => { document.title = t; });"
                              "const x = new XMLHttpRequest(); x.open('GET', '../secret.txt');"
                              "x.onload = () => document.body.append(x.responseText); x.send();"
                              "location.href = '../secret.htm';"
                              "</script>"
                              "<iframe src=\"../secret.htm\"></iframe>"
                              "<iframe src=\"temp/leak.htm\"></iframe>"
                              "<img id=\"beside\" src=\"escape/beside.jpg\">"
                              "<img id=\"remote\" src=\"http://127.0.0.1:9/remote.png\">"
                              "<img id=\"own\" src=\"soilreg.jpg\">"
                              "</body></html>"));
        QVERIFY(writeFile(set + "/refresh.htm",
                          "<!DOCTYPE html><html><head><title>Refresh</title>"
                          "<meta http-equiv=\"refresh\" content=\"0; url=../secret.htm\"></head>"
                          "<body>stays</body></html>"));
        QVERIFY(writeFile(
            set + "/links.htm",
            "<!DOCTYPE html><html><head><title>Links</title></head><body>"
            "<p><a id=\"web\" href=\"https://example.org/drainage\">web</a></p>"
            "<p><a id=\"mail\" href=\"mailto:someone@example.org\">mail</a></p>"
            "<p><a id=\"window\" target=\"_blank\" href=\"https://example.org/window\">window</a></p>"
            "<p><a id=\"up\" href=\"../secret.htm\">up</a></p>"
            "<p><a id=\"linked\" href=\"temp/leak.htm\">linked</a></p>"
            "<p><a id=\"inside\" href=\"general.htm\">inside</a></p>"
            "<p><a id=\"insideWindow\" target=\"_blank\" href=\"steady.htm\">inside window</a></p>"
            "</body></html>"));
        realOpener = DocumentPane::setOutsideLinkOpener([this](const QUrl& url) { opened << url; });
    }
    void cleanupTestCase() { DocumentPane::setOutsideLinkOpener(realOpener); }
    void init() { opened.clear(); }

    void aHostilePageShowsAsWrittenAndReadsNothingBesideTheSet()
    {
        DocumentPane pane("brwTest");
        QSignalSpy refused(&pane, &DocumentPane::requestRefused);
        QVERIFY(show(pane, "hostile.htm"));
        QWebEnginePage* page = webView(pane)->page();
        // The frames, by ".." and through a link in the set; the pictures, through a folder
        // link and from the web.
        // The web picture the engine refuses a local page before it asks.
        QVERIFY2(refusedAll(refused,
                            {besideSet("secret.htm"), inSet("temp/leak.htm"), inSet("escape/beside.jpg")}),
                 qPrintable(QUrl::toStringList(urlsOf(refused)).join('\n')));
        // Time for a script's fetch, request and navigation, were it running.
        QTest::qWait(500);
        QCOMPARE(webView(pane)->url(), inSet("hostile.htm"));
        QCOMPARE(webView(pane)->title(), QString("Hostile"));
        const QString text = plainText(page);
        QVERIFY2(text.contains("as written"), qPrintable(text));
        QVERIFY2(!text.contains("the script ran"), qPrintable(text));
        QVERIFY2(!text.contains(Secret), qPrintable(text));
        QCOMPARE(evaluate(page, "getComputedStyle(document.querySelector('h1')).color").toString(),
                 HeadingColour);
        QVERIFY(QTest::qWaitFor(
            [&] { return evaluate(page, "Array.from(document.images).every(i => i.complete)").toBool(); },
            10000));
        const auto width = [&](const char* id) {
            return evaluate(page, QStringLiteral("document.getElementById('%1').naturalWidth").arg(id))
                .toInt();
        };
        QVERIFY(width("own") > 0);
        QCOMPARE(width("beside"), 0);
        QCOMPARE(width("remote"), 0);
        for (const QUrl& url : urlsOf(refused))
            QVERIFY2(!url.isLocalFile() || !url.toLocalFile().endsWith(".css"), qPrintable(url.toString()));
        QVERIFY(opened.isEmpty());
    }

    // The settings are not the only guard: a script that does run (the test's own) reads the
    // set, and nothing beside it.
    void evenARunningScriptReadsOnlyTheSet_data()
    {
        QTest::addColumn<QString>("script"); // leaves its answer in window.answer
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("read");
        const QString fetchText = QStringLiteral("fetch('%1').then(r => r.text()).then("
                                                 "t => { window.answer = 'read ' + t; }, "
                                                 "e => { window.answer = 'refused ' + e; }); true");
        const QString request =
            QStringLiteral("const x = new XMLHttpRequest(); x.open('GET', '%1');"
                           "x.onload = () => { window.answer = 'read ' + x.responseText; };"
                           "x.onerror = () => { window.answer = 'refused'; }; x.send(); true");
        QTest::newRow("a fetch in the set") << fetchText << "quarnel.css" << true;
        QTest::newRow("a fetch up out of the set") << fetchText << "../secret.txt" << false;
        QTest::newRow("a fetch by full address") << fetchText << "FULL:secret.txt" << false;
        QTest::newRow("a request in the set") << request << "steady.htm" << true;
        QTest::newRow("a request with ..") << request << "temp/../../secret.txt" << false;
        QTest::newRow("a request through a folder link") << request << "escape/secret.txt" << false;
    }
    void evenARunningScriptReadsOnlyTheSet()
    {
        QFETCH(QString, script);
        QFETCH(QString, address);
        QFETCH(bool, read);
        if (address.startsWith("FULL:"))
            address = besideSet(address.mid(5)).toString();
        DocumentPane pane("brwTest");
        QSignalSpy refused(&pane, &DocumentPane::requestRefused);
        QVERIFY(show(pane, "refresh.htm"));
        QWebEnginePage* page = webView(pane)->page();
        QVERIFY(evaluate(page, script.arg(address)).toBool());
        QString answer;
        QVERIFY(QTest::qWaitFor(
            [&] {
                answer = evaluate(page, "window.answer || ''").toString();
                return !answer.isEmpty();
            },
            10000));
        QCOMPARE(answer.startsWith("read "), read);
        QVERIFY2(!answer.contains(Secret), qPrintable(answer));
        const QUrl asked = page->url().resolved(QUrl(address));
        QCOMPARE(urlsOf(refused).contains(asked), !read);
    }

    void aRefreshOutOfTheSetIsRefused()
    {
        DocumentPane pane("brwTest");
        QSignalSpy refused(&pane, &DocumentPane::requestRefused);
        QVERIFY(show(pane, "refresh.htm"));
        QVERIFY(refusedAll(refused, {besideSet("secret.htm")}));
        QTest::qWait(300);
        QCOMPARE(webView(pane)->url(), inSet("refresh.htm"));
        QCOMPARE(webView(pane)->title(), QString("Refresh"));
        QVERIFY(!plainText(webView(pane)->page()).contains(Secret));
    }

    void aLinkOutOfTheSetGoesToTheBrowser_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("browser");     // what the browser is given, or empty
        QTest::addColumn<QString>("refusedName"); // the address refused, beside or in the set, or empty
        QTest::addColumn<QString>("shows");       // the title the pane shows then
        QTest::newRow("a web page") << "web"
                                    << "https://example.org/drainage"
                                    << ""
                                    << "Links";
        QTest::newRow("another scheme goes nowhere") << "mail"
                                                     << ""
                                                     << ""
                                                     << "Links";
        QTest::newRow("a web page in a window of its own") << "window"
                                                           << "https://example.org/window"
                                                           << ""
                                                           << "Links";
        QTest::newRow("a local file up out of the set") << "up"
                                                        << ""
                                                        << "BESIDE:secret.htm"
                                                        << "Links";
        QTest::newRow("a link in the set to a file beside it") << "linked"
                                                               << ""
                                                               << "IN:temp/leak.htm"
                                                               << "Links";
        QTest::newRow("a page of the set") << "inside"
                                           << ""
                                           << ""
                                           << "Using Quarnel";
        QTest::newRow("a page of the set in a window of its own") << "insideWindow"
                                                                  << ""
                                                                  << ""
                                                                  << "Steady state drainage design";
    }
    void aLinkOutOfTheSetGoesToTheBrowser()
    {
        QFETCH(QString, link);
        QFETCH(QString, browser);
        QFETCH(QString, refusedName);
        QFETCH(QString, shows);
        DocumentPane pane("brwTest");
        QSignalSpy refused(&pane, &DocumentPane::requestRefused);
        QSignalSpy followed(&pane, &DocumentPane::linkFollowed);
        QVERIFY(show(pane, "links.htm"));
        // Clicked as a user clicks, which a window of its own needs.
        const QVariantList centre =
            evaluate(webView(pane)->page(),
                     QStringLiteral("const r = document.getElementById('%1').getBoundingClientRect();"
                                    "[r.left + r.width / 2, r.top + r.height / 2]")
                         .arg(link))
                .toList();
        QCOMPARE(centre.size(), 2);
        QWidget* surface = webView(pane)->focusProxy();
        QVERIFY(surface);
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(centre[0].toInt(), centre[1].toInt()));
        if (!browser.isEmpty())
            QTRY_COMPARE_WITH_TIMEOUT(opened, QList<QUrl>{QUrl(browser)}, 10000);
        if (!refusedName.isEmpty()) {
            const QUrl expected =
                refusedName.startsWith("IN:") ? inSet(refusedName.mid(3)) : besideSet(refusedName.mid(7));
            QVERIFY(refusedAll(refused, {expected}));
        }
        QTRY_COMPARE_WITH_TIMEOUT(webView(pane)->title(), shows, 10000);
        QTest::qWait(300);
        QCOMPARE(webView(pane)->title(), shows);
        QVERIFY(!plainText(webView(pane)->page()).contains(Secret));
        if (browser.isEmpty())
            QVERIFY(opened.isEmpty());
        // A page of the set that a link led to is said once, for the viewer's Back; nothing
        // refused or handed to the browser is.
        const QString inside = shows == "Using Quarnel"                  ? "general.htm"
                               : shows == "Steady state drainage design" ? "steady.htm"
                                                                         : QString();
        QCOMPARE(urlsOf(followed), inside.isEmpty() ? QList<QUrl>{} : QList<QUrl>{inSet(inside)});
    }

    // A page the program makes loads nothing but what is written in it.
    void aPageOfTheProgramsOwnShowsAndLoadsNothingElse()
    {
        DocumentPane pane("brwTest");
        pane.setDocumentRoot(set);
        QSignalSpy refused(&pane, &DocumentPane::requestRefused);
        pane.resize(500, 400);
        pane.show();
        QVERIFY(guitest::viewOnceMade(pane));
        const QUrl remote("http://127.0.0.1:9/remote.png");
        pane.showPage("<html><head><title>Own page</title></head><body><p>one of My Soils</p>"
                      "<img id=\"local\" src=\"" +
                      inSet("soilreg.jpg").toString() + "\"><img src=\"" + remote.toString() +
                      "\"></body></html>");
        QTRY_COMPARE_WITH_TIMEOUT(webView(pane)->title(), QString("Own page"), 10000);
        QVERIFY(plainText(webView(pane)->page()).contains("one of My Soils"));
        QVERIFY(refusedAll(refused, {remote}));
        QWebEnginePage* page = webView(pane)->page();
        QVERIFY(QTest::qWaitFor(
            [&] { return evaluate(page, "document.getElementById('local').complete").toBool(); }, 10000));
        QCOMPARE(evaluate(page, "document.getElementById('local').naturalWidth").toInt(), 0);
    }
};

QUARNEL_WINDOW_TEST_MAIN(TestHostileDocuments)
#include "test_hostile_documents.moc"
