// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where /proc cannot be read the program cannot find its own folder: its document panes and
// viewer then say so in plain text and load no web part, least of all one beside the current
// folder. The test runs itself again in a mount namespace without /proc, from a bin/ folder
// whose ../lib holds a module where the web part would be; it skips where the machine makes
// no such namespace.
#include "gui/window_test.h"
#include "support/without_proc.h"
#include "ui/document_pane.h"
#include "ui/document_viewer.h"
#include "ui/main_window.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <link.h>

#include <cstring>

using guitest::child;

namespace {

const char* const InsideVariable = "QUARNEL_TEST_WITHOUT_PROC";

const QString Reason =
    QStringLiteral("The documents cannot be shown: the program's own folder cannot be found "
                   "(/proc/self/exe cannot be read; is /proc mounted?).");

// Whether a library whose file name holds `part` is in the process (read without /proc).
bool libraryLoaded(const char* part)
{
    struct Search {
        const char* part;
        bool found;
    } search{part, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto* looking = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, looking->part))
                looking->found = true;
            return 0;
        },
        &search);
    return search.found;
}

// The plain-text reason a pane shows in place of its view, once its window is on screen.
QLabel* reasonShown(DocumentPane* pane)
{
    const QString name = pane->objectName() + QStringLiteral("Missing");
    QLabel* label = nullptr;
    return QTest::qWaitFor([&] { return (label = pane->findChild<QLabel*>(name)) != nullptr; }, 10000)
               ? label
               : nullptr;
}

} // namespace

// The window, run where /proc is hidden.
class PanesWithoutProc : public guitest::WindowTest {
    Q_OBJECT

  private slots:
    void thePanesSayWhyAndLoadNoPart()
    {
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/self/exe")));
        // No document root made up from the current folder.
        QCOMPARE(window->dataPath(), QString());
        QCOMPARE(soilsRolePage(), QString(SoilsRolePageAddress));
        for (const char* name : {"brwSoil", "brwRecommend", "brwSeries"}) {
            auto* pane = child<DocumentPane>(window, name);
            QLabel* reason = reasonShown(pane);
            QVERIFY2(reason, name);
            QCOMPARE(reason->text(), Reason);
            QCOMPARE(reason->textFormat(), Qt::PlainText);
            QVERIFY(!pane->view());
        }
        child<QPushButton>(window, "Command2")->click();
        QVERIFY(window->documentViewer());
        QLabel* reason = reasonShown(window->documentViewer()->brwBrowser);
        QVERIFY(reason);
        QCOMPARE(reason->text(), Reason);
        QVERIFY(!libraryLoaded("libquarnel-web"));
        QVERIFY(!libraryLoaded("WebEngine"));
    }
};

class TestPanesWithoutProc : public QObject {
    Q_OBJECT

  private slots:
    void thePanesSayWhyAndLoadNothingFromTheCurrentFolder()
    {
        QTemporaryDir tree;
        QVERIFY(tree.isValid());
        QVERIFY(QDir().mkpath(tree.filePath("bin")));
        const QString bait = QDir::cleanPath(tree.filePath("bin/" QUARNEL_WEB_MODULE_FROM_BIN));
        QVERIFY(QDir().mkpath(QFileInfo(bait).path()));
        QVERIFY(QFile::copy(BAIT_MODULE, bait));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(InsideVariable, "inside");
        const testsupport::WithoutProcRun run = testsupport::runWithoutProc(
            QCoreApplication::applicationFilePath(), {}, tree.filePath("bin"), environment, 120000);
        if (!run.whyNot.isEmpty())
            QSKIP(qPrintable(run.whyNot));
        QVERIFY2(run.status == 0, (run.out + run.err).constData());
        QVERIFY2(run.out.contains("PASS   : PanesWithoutProc::thePanesSayWhyAndLoadNoPart()"),
                 run.out.constData());
        QVERIFY2(!run.err.contains("bait module"), run.err.constData());
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariable(InsideVariable) == QLatin1String("inside")) {
        const auto home = guitest::isolateEnvironment();
        QApplication app(argc, argv);
        PanesWithoutProc test;
        return QTest::qExec(&test, argc, argv);
    }
    QCoreApplication app(argc, argv);
    TestPanesWithoutProc test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_panes_without_proc.moc"
