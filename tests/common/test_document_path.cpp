// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding documents whose names differ in case from their addresses: the spelling chosen
// among several, links and link loops, trees of folders that differ only in case, and the
// letters that compare equal ignoring case; and whether a path stays in a document set once
// its "..", its links and its missing parts are resolved as the system resolves them.
#include "common/document_path.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <fstream>

using namespace quarnel;
namespace fs = std::filesystem;

namespace {

// The parent folders are created first because an ofstream doesn't create them and would fail
// without a word. Folders that already exist are left alone, so several files can go into one
// folder.
void makeFile(const fs::path& path)
{
    fs::create_directories(path.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a lookup can see it.
    std::ofstream(path) << "page";
}

// `levels` folders named x, each beside a link X to it; the innermost holds PAGE.HTM.
fs::path caseVariantTree(const fs::path& root, int levels)
{
    fs::path folder = root;
    for (int level = 0; level < levels; ++level) {
        fs::create_directory(folder / "x");
        // A relative link target is read from the folder that holds the link, so X leads to the x
        // beside it at every level. This needs a file system that tells case apart; elsewhere X
        // would already exist and the call would throw.
        fs::create_directory_symlink("x", folder / "X");
        folder /= "x";
    }
    makeFile(folder / "PAGE.HTM");
    return folder;
}

// `levels` nested folders D, each beside an empty folder d: asked in small letters, every
// level is a dead end before the way on, so the file costs one retry per level.
void deadEndChain(const fs::path& root, int levels)
{
    fs::path folder = root;
    for (int level = 0; level < levels; ++level) {
        // This also creates `folder` itself: the root on the first pass, the previous D on later
        // ones. Two levels give root/d, root/D/d and root/D/D/FILE.HTM, the last D being created
        // by makeFile.
        fs::create_directories(folder / "d");
        folder /= "D";
    }
    makeFile(folder / "FILE.HTM");
}

// The trailing slash lets a file name be appended directly: repeated("d", 3) gives "d/d/d/", and
// zero times gives an empty string.
std::string repeated(const std::string& name, int times)
{
    std::string path;
    for (int i = 0; i < times; ++i)
        path += name + "/";
    return path;
}

} // namespace

// Qt Test calls initTestCase once, then each test slot once per row of the slot with the same name
// plus _data. The tree under `root` is shared by the lookup tests, which only read it; tests that
// need another layout build their own temporary folder.
class TestDocumentPath : public QObject {
    Q_OBJECT

    QTemporaryDir temporary;
    // Set in initTestCase, so it is empty until that has run.
    fs::path root;

  private slots:
    void initTestCase()
    {
        // QVERIFY returns from the slot on failure, and a failed initTestCase keeps the tests from
        // running, so nothing is written under an invalid folder.
        QVERIFY(temporary.isValid());
        root = fs::path(temporary.path().toStdString());
        makeFile(root / "general.htm");
        // The two spellings of this folder hold different files, so a lookup that settles on one
        // folder too early misses the file in the other.
        makeFile(root / "Soil Series" / "Adrian.gif");
        makeFile(root / "soil series" / "ADRIAN.html");
        makeFile(root / "temp" / "2B2.htm");
        // Both spellings hold the same file name, so either would answer "groups/ONE.htm" and only
        // the order of preference decides.
        makeFile(root / "Groups" / "one.htm");
        makeFile(root / "gROUPS" / "one.htm");
        makeFile(root / "Café" / "ÄRA.htm");
        makeFile(root / "real" / "Inner.htm");
        fs::create_directory_symlink("real", root / "Linked");
        fs::create_symlink("Inner.htm", root / "real" / "Alias.htm");
        // The target doesn't exist yet, which is allowed for a symbolic link. The next call closes
        // the loop.
        fs::create_directory_symlink("loopB", root / "loopA");
        fs::create_directory_symlink("loopA", root / "loopB");
        fs::create_directory(root / "self");
        // The link leads to the folder that holds it, so any number of Again steps stays in the
        // same place.
        fs::create_directory_symlink(".", root / "self" / "Again");
        makeFile(root / "self" / "here.htm");
        fs::create_symlink("nowhere.htm", root / "dangling.htm");
        // One chain sits exactly at the retry limit and the other one level past it, so a limit
        // off by one in either direction fails a row.
        deadEndChain(root / "within", CaseLookupRetries);
        deadEndChain(root / "beyond", CaseLookupRetries + 1);
    }

    void findsTheFileAsTheDiskSpellsIt_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("expected"); // under root; empty when there is no such file
        QTest::newRow("as written") << "general.htm"
                                    << "general.htm";
        QTest::newRow("file in capitals") << "GENERAL.HTM"
                                          << "general.htm";
        QTest::newRow("folder of another case") << "soil series/Adrian.gif"
                                                << "Soil Series/Adrian.gif";
        QTest::newRow("folder and file of another case") << "SOIL SERIES/adrian.GIF"
                                                         << "Soil Series/Adrian.gif";
        QTest::newRow("the exact folder first") << "soil series/ADRIAN.html"
                                                << "soil series/ADRIAN.html";
        // The exact match "soil series" is tried first but holds only ADRIAN.html, so the lookup
        // must back out and try "Soil Series".
        QTest::newRow("another spelling when the exact folder is a dead end") << "soil series/adrian.gif"
                                                                              << "Soil Series/Adrian.gif";
        // Neither folder is spelled as asked. "Groups" comes first because G is byte 0x47 and g is
        // 0x67.
        QTest::newRow("of several spellings the first in byte order") << "groups/ONE.htm"
                                                                      << "Groups/one.htm";
        QTest::newRow("accented letters") << "CAFÉ/ära.HTM"
                                          << "Café/ÄRA.htm";
        // The answer keeps the link's own name, Linked, and not that of its target, real: the
        // spelling is corrected but links are not replaced.
        QTest::newRow("through a folder link") << "linked/inner.htm"
                                               << "Linked/Inner.htm";
        QTest::newRow("through a file link") << "REAL/alias.htm"
                                             << "real/Alias.htm";
        QTest::newRow("dot and dot-dot as written") << "temp/./../TEMP/2b2.htm"
                                                    << "temp/./../temp/2B2.htm";
        // Coming back to the same folder is no loop as long as the path asked for is finite. A
        // lookup that refused to enter a folder twice would fail here.
        QTest::newRow("a link to itself, many times")
            << "self/" + QString::fromStdString(repeated("AGAIN", 40)) + "HERE.htm"
            << "self/" + QString::fromStdString(repeated("Again", 40)) + "here.htm";
        QTest::newRow("a link loop leads nowhere") << "loopa/page.htm"
                                                   << "";
        QTest::newRow("a dangling link is no file") << "Dangling.htm"
                                                    << "";
        QTest::newRow("missing file") << "temp/9Z9.htm"
                                      << "";
        QTest::newRow("missing folder") << "maps/Adrian.gif"
                                        << "";
        // The name does match the folder temp, but a file lookup must not return a folder.
        QTest::newRow("a folder is not a document") << "TEMP"
                                                    << "";
        QTest::newRow("a file is not a folder") << "general.htm/x.htm"
                                                << "";
        QTest::newRow("one retry per level, as many as allowed")
            << "within/" + QString::fromStdString(repeated("d", CaseLookupRetries)) + "file.htm"
            << "within/" + QString::fromStdString(repeated("D", CaseLookupRetries)) + "FILE.HTM";
        // FILE.HTM does exist at the bottom of this chain. An empty answer therefore means "not
        // found within the limit", not proof that the file is missing.
        QTest::newRow("one retry more than allowed gives up")
            << "beyond/" + QString::fromStdString(repeated("d", CaseLookupRetries + 1)) + "file.htm"
            << "";
    }
    void findsTheFileAsTheDiskSpellsIt()
    {
        QFETCH(QString, asked);
        QFETCH(QString, expected);
        const std::string found = findFileIgnoringCase((root / asked.toStdString()).string());
        // An empty expectation is kept apart because joining it to `root` would give the root
        // folder's path instead of an empty string.
        QCOMPARE(QString::fromStdString(found),
                 expected.isEmpty() ? QString()
                                    : QString::fromStdString((root / expected.toStdString()).string()));
    }

    // The path asked for is relative but the expected answer is absolute, built from the folder
    // that was current during the call.
    void aRelativePathStartsInTheCurrentFolder()
    {
        const fs::path before = fs::current_path();
        fs::current_path(root / "temp");
        const std::string found = findFileIgnoringCase("2b2.HTM");
        // The current folder belongs to the whole process. It is restored before the comparison
        // because a failing QCOMPARE returns at once and would leave later tests running in temp.
        fs::current_path(before);
        QCOMPARE(QString::fromStdString(found), QString::fromStdString((root / "temp" / "2B2.htm").string()));
    }

    // The missing page is the harder case: no spelling ever succeeds, so nothing but the lookup's
    // own bound ends the search early.
    void aTreeOfCaseVariantsEndsTheLookupSoon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::newRow("a page that is there") << "page.htm" << true;
        QTest::newRow("a page that is not") << "missing.htm" << false;
    }
    // Thirty levels of x beside X, every spelling a way on: trying them all would take
    // hours; the lookup must end as it does for any other path. The time bound is only
    // there to fail instead of hanging.
    void aTreeOfCaseVariantsEndsTheLookupSoon()
    {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QTemporaryDir treeRoot;
        QVERIFY(treeRoot.isValid());
        // Thirty levels with two spellings each make 2^30 paths, over a billion, all leading to
        // the same innermost folder.
        const fs::path inner = caseVariantTree(treeRoot.path().toStdString(), 30);
        QElapsedTimer clock;
        // Started after the tree is built, so that only the lookup is timed.
        clock.start();
        const std::string result = findFileIgnoringCase(treeRoot.path().toStdString() + "/" +
                                                        repeated("X", 30) + name.toStdString());
        QVERIFY2(clock.elapsed() < 10000, "the lookup tried too many spellings");
        QCOMPARE(!result.empty(), found);
        // The result may go through X links while `inner` is spelled with x, so both are resolved
        // before comparing. canonical throws for a path that doesn't exist, hence only when a page
        // is expected.
        if (found)
            QCOMPARE(fs::canonical(result), fs::canonical(inner / "PAGE.HTM"));
    }

    void findsAFolderAsTheDiskSpellsIt()
    {
        QCOMPARE(QString::fromStdString(findFolderIgnoringCase((root / "SOIL SERIES").string())),
                 QString::fromStdString((root / "Soil Series").string()));
        QCOMPARE(QString::fromStdString(findFolderIgnoringCase((root / "LINKED").string())),
                 QString::fromStdString((root / "Linked").string()));
        // The name is spelled exactly right here, so the empty answer comes from its being a file
        // and not from the search for a spelling.
        QVERIFY(findFolderIgnoringCase((root / "general.htm").string()).empty());
        QVERIFY(findFolderIgnoringCase((root / "maps").string()).empty());
    }

    void keepsPathsInTheirSet_data()
    {
        QTest::addColumn<QString>("path"); // under the box that holds the set
        QTest::addColumn<bool>("inSet");
        QTest::newRow("a page of the set") << "set/page.htm" << true;
        QTest::newRow("the set's own folder") << "set" << true;
        QTest::newRow("down and up again") << "set/sub/../page.htm" << true;
        QTest::newRow("a page missing from the set") << "set/missing.htm" << true;
        QTest::newRow("up out of the set") << "set/../outside.htm" << false;
        // "missing" and the first ".." cancel out and the second ".." leaves the set, giving
        // outside.htm in the box. Missing parts must still count as steps.
        QTest::newRow("up out of the set from a missing folder") << "set/missing/../../outside.htm" << false;
        QTest::newRow("a folder link out of the set") << "set/out/outside.htm" << false;
        // The link `out` leads to the box, so this becomes missing.htm beside the set. Resolving
        // nothing because the page is missing would make the path look as if it were inside.
        QTest::newRow("a missing page past a folder link out") << "set/out/missing.htm" << false;
        QTest::newRow("out through a link and back in") << "set/out/set/page.htm" << true;
        QTest::newRow("a file link out of the set") << "set/alias.htm" << false;
        QTest::newRow("a file link within the set") << "set/again.htm" << true;
        QTest::newRow("a neighbour whose name starts as the set's") << "set-old/page.htm" << false;
        // No resolved path is possible here, so this row relies on liesWithin answering false for
        // an empty path.
        QTest::newRow("a link loop leads nowhere") << "set/loop/page.htm" << false;
    }
    void keepsPathsInTheirSet()
    {
        QFETCH(QString, path);
        QFETCH(bool, inSet);
        QTemporaryDir box;
        QVERIFY(box.isValid());
        const fs::path base(box.path().toStdString());
        makeFile(base / "set" / "page.htm");
        // Must exist because the link again.htm goes through "sub/..", which the system follows
        // step by step.
        fs::create_directory(base / "set" / "sub");
        makeFile(base / "outside.htm");
        makeFile(base / "set-old" / "page.htm");
        fs::create_directory_symlink("..", base / "set" / "out");
        fs::create_symlink("../outside.htm", base / "set" / "alias.htm");
        fs::create_symlink("sub/../page.htm", base / "set" / "again.htm");
        fs::create_directory_symlink("loop", base / "set" / "loop");
        // The set is resolved too, so a link in the temporary folder's own path changes both sides
        // alike.
        const std::string set = resolvedPath((base / "set").string());
        QVERIFY(!set.empty());
        // Empty where the system could not resolve it either.
        const std::string resolved = resolvedPath((base / path.toStdString()).string());
        // An empty result is accepted only in rows that expect the path to be outside; elsewhere
        // it gets its own message.
        QVERIFY2(!resolved.empty() || !inSet, "no resolved path");
        QVERIFY2(liesWithin(resolved, set) == inSet, resolved.c_str());
    }

    void comparesFoldersByWholeNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("within");
        QTest::newRow("the folder itself") << "/docs"
                                           << "/docs" << true;
        QTest::newRow("a file in it") << "/docs/a.htm"
                                      << "/docs" << true;
        QTest::newRow("a folder given with its slash") << "/docs/a.htm"
                                                       << "/docs/" << true;
        // The first five characters are "/docs", so a plain prefix comparison would say yes. The
        // match has to end at a slash or at the end of the path.
        QTest::newRow("a name that starts as the folder's") << "/docs-old/a.htm"
                                                            << "/docs" << false;
        QTest::newRow("the folder above") << "/"
                                          << "/docs" << false;
        // The root already ends in its slash; adding another before comparing would look for "//"
        // and find nothing.
        QTest::newRow("anything in the root") << "/docs/a.htm"
                                              << "/" << true;
        // An empty string is a prefix of everything, and resolvedPath returns one when it fails,
        // so an empty folder must contain nothing.
        QTest::newRow("nothing in no folder") << "/docs/a.htm"
                                              << "" << false;
    }
    void comparesFoldersByWholeNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(bool, within);
        QCOMPARE(liesWithin(path.toStdString(), folder.toStdString()), within);
    }

    // A relative path would be resolved from the current folder, which says nothing.
    void resolvesOnlyAbsolutePaths()
    {
        QVERIFY(resolvedPath("docs/a.htm").empty());
        QVERIFY(resolvedPath("").empty());
        // The missing folder is cancelled by "..", which leaves the root, and "." is dropped. None
        // of the parts has to exist.
        QCOMPARE(QString::fromStdString(resolvedPath("/no-such-folder/../x/./a.htm")), QString("/x/a.htm"));
    }

    void comparesLettersIgnoringCase_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("ASCII") << "Soil Series"
                               << "sOIL sERIES" << true;
        QTest::newRow("digits and marks stay") << "2B2-x.htm"
                                               << "2b2-X.HTM" << true;
        QTest::newRow("Latin-1") << "ÀÉÎÕÜÇÑØÞ"
                                 << "àéîõüçñøþ" << true;
        QTest::newRow("Latin-1 Y with diaeresis") << "Ÿ"
                                                  << "ÿ" << true;
        // U+00D7 and U+00F7 are 0x20 apart, just like the Latin-1 letter pairs around them, but
        // they are signs and not a pair.
        QTest::newRow("multiplication is not division") << "×"
                                                        << "÷" << false;
        // Here the capital has the even code and its small letter the next one, as with U+0100 and
        // U+0101; in the row after this the capitals are odd, as with U+0139 and U+013A.
        QTest::newRow("Latin Extended-A, even capitals") << "ĀĞŒŠ"
                                                         << "āğœš" << true;
        QTest::newRow("Latin Extended-A, odd capitals") << "ĹŁŇŹŽ"
                                                        << "ĺłňźž" << true;
        // U+0130 is even, but its small letter is the plain i, not the next code U+0131, which is
        // the dotless i of the following row.
        QTest::newRow("dotted capital I") << "İ"
                                          << "i" << true;
        QTest::newRow("dotless i is not i") << "ı"
                                            << "i" << false;
        QTest::newRow("Greek") << "ΣΟΦΊΑ"
                               << "σοφία" << true;
        // Capital sigma has two small forms, σ and the word-final ς, and both must match it.
        QTest::newRow("Greek final sigma") << "ΟΔΟΣ"
                                           << "οδος" << true;
        // Ё to ё is a step of 0x50, while the other letters here move by 0x20.
        QTest::newRow("Cyrillic") << "ПОЧВАЁ"
                                  << "почваё" << true;
        QTest::newRow("different letters") << "adrian"
                                           << "adrien" << false;
        QTest::newRow("a prefix is not the name") << "temp"
                                                  << "temps" << false;
        QTest::newRow("sharp s is not ss") << "ß"
                                           << "ss" << false;
    }
    void comparesLettersIgnoringCase()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QCOMPARE(sameNameIgnoringCase(first.toStdString(), second.toStdString()), same);
        // Asked both ways round, since a rule that converts only one of the names could pass in
        // one order and fail in the other.
        QCOMPARE(sameNameIgnoringCase(second.toStdString(), first.toStdString()), same);
    }

    // Bytes that are not UTF-8 match only themselves, never a letter they might be taken for.
    void strayBytesMatchOnlyThemselves()
    {
        // The byte 0xFF never occurs in UTF-8. It must equal itself while the letters around it
        // still compare ignoring case.
        QVERIFY(sameNameIgnoringCase("r\xff.pdf", "R\xff.PDF"));
        QVERIFY(!sameNameIgnoringCase("\xc9", "\xe9"));     // Latin-1 bytes of É and é
        QVERIFY(!sameNameIgnoringCase("\xc3", "\xc3\x89")); // a lead byte cut short
        // Both bytes are invalid, so decoding each to the same replacement character would wrongly
        // make them equal.
        QVERIFY(!sameNameIgnoringCase("\xff", "\xfe"));
    }
};

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_APPLESS_MAIN(TestDocumentPath)
#include "test_document_path.moc"
