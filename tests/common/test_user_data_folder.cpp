// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's data folder computed without Qt, against Qt's own QStandardPaths for the
// same environment; a relative XDG_DATA_HOME is ignored, as the XDG rules ask.
#include "common/install_paths.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QtTest>

#include <cstdlib>

using namespace quarnel;

namespace {

// Sets the process environment, asks both userDataFolder() and Qt for the data folder, and expects
// the same path. The environment is shared by all the slots and is not restored, so each slot sets
// the variables its result depends on before it asks. The application name given to Qt at the
// start is part of the expected path.
void setOrUnset(const char* name, const QByteArray& value, bool set)
{
    // Empty and unset are different cases to a reader of the environment, and an empty QByteArray
    // alone could not tell them apart, hence the separate flag.
    if (set)
        setenv(name, value.constData(), 1);
    else
        unsetenv(name);
}

QString qtDataFolder()
{
    // The answer depends on the environment at the moment of the call, so the variables must be
    // set first. The folder need not exist.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

} // namespace

class TestUserDataFolder : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase()
    {
        QCoreApplication::setApplicationName("Quarnel");
        // A non-empty organization name would add a folder of its own before the application's,
        // and the paths would no longer match.
        QCoreApplication::setOrganizationName(QString());
    }

    void isQtsAppDataLocation_data()
    {
        QTest::addColumn<bool>("xdgSet");
        QTest::addColumn<QByteArray>("xdg");
        QTest::addColumn<bool>("homeSet");
        QTest::addColumn<QByteArray>("home");
        QTest::newRow("home only") << false << QByteArray() << true << QByteArray("/home/ann");
        QTest::newRow("empty data home") << true << QByteArray("") << true << QByteArray("/home/ann");
        QTest::newRow("data home") << true << QByteArray("/srv/data") << true << QByteArray("/home/ann");
        QTest::newRow("data home with a trailing slash")
            << true << QByteArray("/srv/data/") << true << QByteArray("/home/ann");
        QTest::newRow("data home with dot parts")
            << true << QByteArray("/srv/./a/../b") << true << QByteArray("/home/ann");
        QTest::newRow("data home is the root") << true << QByteArray("/") << true << QByteArray("/h");
        QTest::newRow("home with a trailing slash")
            << false << QByteArray() << true << QByteArray("/home/ann/");
        QTest::newRow("home with doubled slashes")
            << false << QByteArray() << true << QByteArray("//home//ann//");
        QTest::newRow("home with dot parts")
            << false << QByteArray() << true << QByteArray("/home/./x/../ann");
        QTest::newRow("home with blanks") << false << QByteArray() << true << QByteArray("/home/Ann Lee");
        // This row and the next differ in the flag alone: HOME present but empty, and HOME absent.
        QTest::newRow("empty home") << false << QByteArray() << true << QByteArray("");
        QTest::newRow("no home") << false << QByteArray() << false << QByteArray();
    }

    void isQtsAppDataLocation()
    {
        QFETCH(bool, xdgSet);
        QFETCH(QByteArray, xdg);
        QFETCH(bool, homeSet);
        QFETCH(QByteArray, home);
        setOrUnset("XDG_DATA_HOME", xdg, xdgSet);
        setOrUnset("HOME", home, homeSet);
        QCOMPARE(QString::fromStdString(userDataFolder()), qtDataFolder());
        // The second form takes the two values directly, with null for an unset variable.
        // constData() of an empty array is not null, so the flags have to choose.
        QCOMPARE(QString::fromStdString(userDataFolder(xdgSet ? xdg.constData() : nullptr,
                                                       homeSet ? home.constData() : nullptr)),
                 qtDataFolder());
    }

    void ignoresARelativeDataHome_data()
    {
        QTest::addColumn<QByteArray>("xdg");
        QTest::newRow("relative") << QByteArray("data/here");
        QTest::newRow("dot") << QByteArray(".");
        // The blank makes the first character something other than a slash, so the path counts as
        // relative; it must not be trimmed into "/srv".
        QTest::newRow("blank before the slash") << QByteArray(" /srv");
    }

    void ignoresARelativeDataHome()
    {
        QFETCH(QByteArray, xdg);
        setenv("HOME", "/home/ann", 1);
        unsetenv("XDG_DATA_HOME");
        // Taken while XDG_DATA_HOME is unset, so the check at the end does not depend on what Qt
        // itself makes of a relative value.
        const QString withoutDataHome = qtDataFolder();
        QCOMPARE(withoutDataHome, QString("/home/ann/.local/share/Quarnel"));
        setenv("XDG_DATA_HOME", xdg.constData(), 1);
        QCOMPARE(QString::fromStdString(userDataFolder()), withoutDataHome);
    }

    void soilLibraryIsInTheDataFolder()
    {
        setenv("XDG_DATA_HOME", "/srv/data", 1);
        // HOME is left as it was, since an absolute XDG_DATA_HOME decides the folder. The literal
        // path pins the application folder and the file name.
        QCOMPARE(userSoilsPath(), std::string("/srv/data/Quarnel/my_soils.csv"));
    }
};

QTEST_GUILESS_MAIN(TestUserDataFolder)
#include "test_user_data_folder.moc"
