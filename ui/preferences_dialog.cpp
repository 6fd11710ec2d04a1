// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/preferences_dialog.h"

#include "ui/widgets.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

using quarnel::UnitSystem;

// The starting path is stored trimmed while the box shows it as given. dataPath() trims as well,
// so a path handed over with stray spaces doesn't count as changed. Widgets made without a parent
// get one when a layout takes them.
PreferencesDialog::PreferencesDialog(UnitSystem units, const QString& dataPath, QWidget* parent)
    : QDialog(parent), m_startPath(dataPath.trimmed())
{
    setObjectName(QStringLiteral("dlgPreferences"));
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);

    QGroupBox* unitsFrame = makeFrame(QStringLiteral("fraPrefUnits"), tr("Units"));
    optPrefUs = new QRadioButton(tr("&US customary (ft, ft/day, in/day, acres, in)"));
    optPrefUs->setObjectName(QStringLiteral("optPrefUs"));
    optPrefMetric = new QRadioButton(tr("&Metric (m, m/day, mm/day, ha, mm)"));
    optPrefMetric->setObjectName(QStringLiteral("optPrefMetric"));
    optPrefUs->setAccessibleName(tr("US customary units"));
    optPrefMetric->setAccessibleName(tr("Metric units"));
    // The group is exclusive, and one button is checked from the start, so units() can decide by
    // looking at the metric button alone.
    auto* unitChoice = new QButtonGroup(this);
    unitChoice->addButton(optPrefUs);
    unitChoice->addButton(optPrefMetric);
    (units == UnitSystem::Metric ? optPrefMetric : optPrefUs)->setChecked(true);
    auto* unitsLayout = new QVBoxLayout(unitsFrame);
    unitsLayout->addWidget(optPrefUs);
    unitsLayout->addWidget(optPrefMetric);
    unitsLayout->addWidget(makeLabel(QStringLiteral("lblPrefUnits"),
                                     tr("The same choice as the Units menu: the boxes are converted and "
                                        "the choice is kept for the next start.")));
    layout->addWidget(unitsFrame);

    QGroupBox* pathFrame = makeFrame(QStringLiteral("fraPrefDataPath"), tr("Document set"));
    auto* pathLayout = new QGridLayout(pathFrame);
    QLabel* pathLabel = makeLabel(QStringLiteral("lblPrefDataPath"), tr("&Data path:"));
    pathLabel->setWordWrap(false);
    txtPrefDataPath = new QLineEdit(dataPath);
    txtPrefDataPath->setObjectName(QStringLiteral("txtPrefDataPath"));
    txtPrefDataPath->setAccessibleName(tr("Data path"));
    txtPrefDataPath->setToolTip(tr("The folder (or web address) of the document set the help pages, the "
                                   "soils' documents and maps come from; blank: the program's own"));
    // Room for about 48 average characters in the box's own font, so that a longer path can be
    // read without scrolling.
    txtPrefDataPath->setMinimumWidth(txtPrefDataPath->fontMetrics().averageCharWidth() * 48);
    // The buddy makes the label's &D shortcut move the focus to the box.
    pathLabel->setBuddy(txtPrefDataPath);
    cmdPrefBrowse = makeButton(QStringLiteral("cmdPrefBrowse"), tr("&Browse..."));
    cmdPrefBrowse->setAccessibleName(tr("Choose the data path's folder"));
    cmdPrefBrowse->setToolTip(tr("Choose the folder of a document set"));
    lblPrefDataPathProblem = makeRefusalLabel(QStringLiteral("lblPrefDataPathProblem"));
    pathLayout->addWidget(pathLabel, 0, 0);
    pathLayout->addWidget(txtPrefDataPath, 0, 1);
    pathLayout->addWidget(cmdPrefBrowse, 0, 2);
    pathLayout->addWidget(lblPrefDataPathProblem, 1, 1, 1, 2);
    pathLayout->addWidget(makeLabel(QStringLiteral("lblPrefDataPathNote"),
                                    tr("The same path as the Specify Data Path button gives.")),
                          2, 1, 1, 2);
    // Spare width goes to the box, not to the label or the button.
    pathLayout->setColumnStretch(1, 1);
    layout->addWidget(pathFrame);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("btnsPreferences"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdPrefOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdPrefCancel"));
    layout->addWidget(buttons);
    // The button box doesn't close the dialog itself: OK goes through accept() below, which can
    // refuse.
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PreferencesDialog::reject);
    connect(cmdPrefBrowse, &QPushButton::clicked, this, &PreferencesDialog::chooseFolder);
    // textEdited fires for the user's typing but not for setText(), so chooseFolder() has to clear
    // the mark itself.
    connect(txtPrefDataPath, &QLineEdit::textEdited, this,
            [this] { clearRefusedBox(txtPrefDataPath, lblPrefDataPathProblem); });
}

UnitSystem PreferencesDialog::units() const
{
    return optPrefMetric->isChecked() ? UnitSystem::Metric : UnitSystem::Us;
}

QString PreferencesDialog::dataPath() const
{
    return txtPrefDataPath->text().trimmed();
}

// Compares the text, not the folder it names: /docs and /docs/ count as different, while a path
// edited and then typed back as it was counts as unchanged.
bool PreferencesDialog::dataPathChanged() const
{
    return dataPath() != m_startPath;
}

QString PreferencesDialog::dataPathProblem(const QString& path)
{
    if (path.isEmpty())
        return {};
    // A plain path can fail to parse or yield a scheme that is really a drive letter, as C:/docs
    // does. Neither matters, since whatever isn't http, https or a valid file URL is treated as a
    // local path below. Web addresses are accepted on their scheme alone, without being contacted.
    const QUrl asUrl(path, QUrl::StrictMode);
    const QString scheme = asUrl.scheme().toLower();
    if (asUrl.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return {};
    // As the document panes read it: backslashes are separators.
    QString local = asUrl.isValid() && scheme == QLatin1String("file") ? asUrl.toLocalFile() : path;
    local.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Tested before the folder check, because isDir() would resolve a relative path against the
    // current directory and the answer would depend on where the program was started.
    if (QDir::isRelativePath(local))
        return tr("The data path \"%1\" is not a full path: enter a folder from / on, or a web address.")
            .arg(path);
    // isDir() is false both for a path that doesn't exist and for one that names a file. The
    // message quotes the path as typed, not the converted one.
    if (!QFileInfo(local).isDir())
        return tr("The data path \"%1\" is not a folder: choose the folder of a document set.").arg(path);
    return {};
}

// An unchanged path isn't checked, so someone whose document folder is gone can still switch the
// units and press OK.
void PreferencesDialog::accept()
{
    // The path the window uses is kept as it is, whatever it names.
    const QString problem = dataPathChanged() ? dataPathProblem(dataPath()) : QString();
    if (!problem.isEmpty()) {
        // Returning before QDialog::accept() is what keeps the dialog open.
        showProblem(problem);
        return;
    }
    QDialog::accept();
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    // The height is fitted on each showing, after the base class has handled the event.
    QDialog::showEvent(event);
    fitHeightToWidth(this);
}

void PreferencesDialog::showProblem(const QString& problem)
{
    // The reason is shown before the height is fitted, because its text can need more room. With
    // the whole path selected, the next key typed replaces it, and that edit clears the mark.
    showRefusedBox(txtPrefDataPath, lblPrefDataPathProblem, problem);
    fitHeightToWidth(this);
    txtPrefDataPath->setFocus(Qt::OtherFocusReason);
    txtPrefDataPath->selectAll();
}

void PreferencesDialog::chooseFolder()
{
    QFileDialog dialog(this, tr("Data Path"));
    dialog.setObjectName(QStringLiteral("dlgDataPath"));
    // Qt's own dialog is asked for before the other settings, as Qt advises setting this option
    // first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    const QString typed = QString(dataPath()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Opens at the typed path if it is an existing folder. A blank box, a web address or a missing
    // folder starts at the home directory instead.
    dialog.setDirectory(QFileInfo(typed).isDir() ? typed : QDir::homePath());
    // Cancelling leaves the box and any mark as they were. The empty test guards first() below,
    // which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // On Windows this shows backslashes, which dataPathProblem() turns back into slashes. The
    // choice is checked only on OK, like a typed path.
    txtPrefDataPath->setText(QDir::toNativeSeparators(dialog.selectedFiles().first()));
    clearRefusedBox(txtPrefDataPath, lblPrefDataPathProblem);
}
