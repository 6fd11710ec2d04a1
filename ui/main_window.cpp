#include "ui/main_window.h"

#include "ui/widgets.h"
#include "ui/data_path.h"
#include "ui/document_pane.h"
#include "common/calculation_error.h"
#include "drainage/start_values.h"
#include "soils/selection.h"
#include "soils/trees.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace quarnel;

namespace {

constexpr int KeyRole = Qt::UserRole;

QString qt(const std::string& text)
{
    return QString::fromStdString(text);
}
QString qt(const char* text)
{
    return QString::fromUtf8(text);
}

QLabel* makeLabel(const QString& objectName, const QString& caption, QWidget* parent = nullptr)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

QGroupBox* makeFrame(const QString& objectName, const QString& caption = {})
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(objectName);
    return frame;
}

QPushButton* makeButton(const QString& objectName, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    return button;
}

OptionButton* makeOption(const QString& objectName, const QString& caption)
{
    auto* option = new OptionButton(caption);
    option->setObjectName(objectName);
    return option;
}

// A label and its box on one row; the label names the box for assistive technology.
void addRow(QGridLayout* grid, int row, QLabel* label, QLineEdit* box)
{
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
}

void makeSoilBox(QLineEdit* box)
{
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    setButtonFaceBackground(box);
}

void makeOutputBox(QLineEdit* box)
{
    setButtonFaceBackground(box);
    box->setEnabled(false);
}

// A design page scrolls rather than squeeze its captions when large fonts or a high scale
// factor make it taller than the screen allows.
QScrollArea* scrollable(QWidget* page)
{
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

QFont titleFont()
{
    QFont font;
    // Arial Narrow where it is installed, else the nearest narrow sans face.
    font.setFamilies({QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"),
                      QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")});
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::Condensed);
    font.setPointSizeF(19.5);
    font.setBold(true);
    return font;
}

QFont treeFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                      QStringLiteral("DejaVu Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(9.75);
    return font;
}

// The banner: a field in section, the water table standing over a line of drains.
QPixmap bannerPicture()
{
    QPixmap picture(96, 64);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 20);
    sky.setColorAt(0, QColor(160, 200, 240));
    sky.setColorAt(1, QColor(220, 235, 250));
    painter.fillRect(0, 0, 96, 20, sky);
    painter.fillRect(0, 20, 96, 44, QColor(150, 110, 70));
    QPainterPath water;
    water.moveTo(0, 46);
    for (int x = 0; x <= 96; x += 32) {
        water.quadTo(x + 16, 30, x + 32, 46);
    }
    water.lineTo(96, 64);
    water.lineTo(0, 64);
    water.closeSubpath();
    painter.fillPath(water, QColor(70, 120, 190, 170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    for (int x = 0; x <= 96; x += 32)
        painter.drawEllipse(QPointF(x, 46), 3.5, 3.5);
    painter.setPen(QPen(QColor(60, 140, 40), 2));
    for (int x = 4; x < 96; x += 7)
        painter.drawLine(x, 20, x + 2, 14);
    return picture;
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmQuarnel"));
    setWindowTitle(QStringLiteral("Drainage Characteristics of Soil Groups"));
    buildLayout();
    Load();
}

void MainWindow::buildLayout()
{
    // The buttons run under both columns, so their captions never widen the design area.
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    outer->addLayout(top, 1);
    top->addWidget(buildSoilColumn(), 0);

    auto* right = new QVBoxLayout;
    auto* titleRow = new QHBoxLayout;
    Picture1 = new QLabel;
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(bannerPicture());
    txtSerNo = new QLineEdit(qt(std::string(NoSoilTitle)));
    txtSerNo->setObjectName(QStringLiteral("txtSerNo"));
    txtSerNo->setReadOnly(true);
    txtSerNo->setAlignment(Qt::AlignCenter);
    txtSerNo->setFont(titleFont());
    titleRow->addWidget(Picture1);
    titleRow->addWidget(txtSerNo, 1);
    right->addLayout(titleRow);

    tabSpacing = new QTabWidget;
    tabSpacing->setObjectName(QStringLiteral("tabSpacing"));
    tabSpacing->addTab(scrollable(buildSteadyTab()), QStringLiteral("Steady State Drainage"));
    tabSpacing->addTab(scrollable(buildTransientTab()), QStringLiteral("Transient Drainage"));
    tabSpacing->addTab(buildGeneralTab(), QStringLiteral("General Information"));
    right->addWidget(tabSpacing, 1);
    top->addLayout(right, 1);

    auto* buttons = new QHBoxLayout;
    cmdPath = makeButton(QStringLiteral("cmdPath"), QStringLiteral("Specify Data Path"));
    lblSeriesSelect =
        makeButton(QStringLiteral("lblSeriesSelect"),
                   QStringLiteral("Description of Soils and Their Role in Subsurface Drainage"));
    cmdExit = makeButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    buttons->addWidget(cmdPath);
    buttons->addWidget(lblSeriesSelect, 1);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);

    setUpKeyboardAndNames();
    connect(cmdExit, &QPushButton::clicked, this, &MainWindow::exitRequested);
    connect(cmdPath, &QPushButton::clicked, this, &MainWindow::cmdPath_Click);
    connect(lblSeriesSelect, &QPushButton::clicked, this, &MainWindow::lblSeriesSelect_Click);
}

QWidget* MainWindow::buildSoilColumn()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    sstOrder = new QTabWidget;
    sstOrder->setObjectName(QStringLiteral("sstOrder"));
    // Both tab captions in full: no scroll arrows in the keyboard's way.
    sstOrder->setUsesScrollButtons(false);
    // Tree lines and plus/minus buttons are drawn by the classic style.
    auto* treeStyle = QStyleFactory::create(QStringLiteral("Windows"));
    if (treeStyle)
        treeStyle->setParent(sstOrder);
    for (auto [tree, name, caption] : {std::tuple{&tvwSoilSeries, "tvwSoilSeries", "Alphabetic Order"},
                                       std::tuple{&tvwSoilNo, "tvwSoilNo", "Numeric Order"}}) {
        *tree = new QTreeWidget;
        (*tree)->setObjectName(QString::fromLatin1(name));
        (*tree)->setHeaderHidden(true);
        (*tree)->setRootIsDecorated(true);
        (*tree)->setFont(treeFont());
        (*tree)->setFrameStyle(QFrame::Box | QFrame::Plain);
        (*tree)->setLineWidth(1);
        if (treeStyle)
            (*tree)->setStyle(treeStyle);
        (*tree)->installEventFilter(this);
        sstOrder->addTab(*tree, QString::fromLatin1(caption));
        QTreeWidget* self = *tree;
        connect(self, &QTreeWidget::itemDoubleClicked, this,
                [this, self](QTreeWidgetItem* item) { chooseSoil(self, item); });
    }
    layout->addWidget(sstOrder, 3);

    picSoil = new QFrame;
    picSoil->setObjectName(QStringLiteral("picSoil"));
    auto* mapLayout = new QVBoxLayout(picSoil);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    brwSoil = new DocumentPane(QStringLiteral("brwSoil"));
    // One short line: the map pane is small.
    brwSoil->setNotFoundMessage(tr("No map in this document set."), false);
    mapLayout->addWidget(brwSoil);
    picSoil->setMinimumSize(220, 160);
    layout->addWidget(picSoil, 2);

    lblSoil = new QLabel;
    lblSoil->setObjectName(QStringLiteral("lblSoil"));
    lblSoil->setAlignment(Qt::AlignCenter);
    lblSoil->setWordWrap(true);
    layout->addWidget(lblSoil);
    return column;
}

QWidget* MainWindow::buildSteadyTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("steadyTab"));
    const SteadyBoxes start = steadyStartValues();
    const SteadyRangeStart rangeStart;
    useBlueTexts(page);
    auto* layout = new QGridLayout(page);

    Frame1 = makeFrame(QStringLiteral("Frame1"));
    optDC = makeOption(QStringLiteral("optDC"), QStringLiteral("Drainage Coefficient"));
    optSSpacing = makeOption(QStringLiteral("optSSpacing"), QStringLiteral("Spacing"));
    optSRange = makeOption(QStringLiteral("optSRange"), QStringLiteral("Range"));
    optSSpacing->setChecked(true);
    auto* modes = new QVBoxLayout(Frame1);
    modes->addWidget(optDC);
    modes->addWidget(optSSpacing);
    modes->addWidget(optSRange);

    Command2 = makeButton(QStringLiteral("Command2"), QStringLiteral("What is Steady State Drainage?"));

    fraSteady = makeFrame(QStringLiteral("fraSteady"));
    auto* soil = new QGridLayout(fraSteady);
    lblImpermeable =
        makeLabel(QStringLiteral("lblImpermeable"), QStringLiteral("Depth to Impermeable layer (ft)"));
    txtImpDepth = makeBox(QStringLiteral("txtImpDepth"), qt(start.impDepth));
    lblHYdCon = makeLabel(QStringLiteral("lblHYdCon"), QStringLiteral("Hydraulic Conductivity (ft/day)"));
    txtHydCon = makeBox(QStringLiteral("txtHydCon"), qt(start.hydCon));
    makeSoilBox(txtImpDepth);
    makeSoilBox(txtHydCon);
    addRow(soil, 0, lblImpermeable, txtImpDepth);
    addRow(soil, 1, lblHYdCon, txtHydCon);

    Frame8 = makeFrame(QStringLiteral("Frame8"));
    auto* single = new QGridLayout(Frame8);
    lblDrainDepth = makeLabel(QStringLiteral("lblDrainDepth"), QStringLiteral("Drain Depth (ft)"));
    txtDrainDepth = makeBox(QStringLiteral("txtDrainDepth"), qt(start.drainDepth));
    lblMidplane =
        makeLabel(QStringLiteral("lblMidplane"), QStringLiteral("Depth to mid-drain  water table (ft)"));
    txtMidDepth = makeBox(QStringLiteral("txtMidDepth"), qt(start.midDepth));
    Command3 = makeButton(QStringLiteral("Command3"), QStringLiteral("Drainage Coefficient (in/day)"));
    txtDCoeff = makeBox(QStringLiteral("txtDCoeff"), qt(start.dCoeff));
    cmdCalculate = makeButton(QStringLiteral("cmdCalculate"), QStringLiteral("Calculate"));
    lblSpacing = makeLabel(QStringLiteral("lblSpacing"), QStringLiteral("Required Spacing (ft)"));
    txtSpacing = makeBox(QStringLiteral("txtSpacing"), qt(start.spacing));
    makeOutputBox(txtSpacing);
    addRow(single, 0, lblDrainDepth, txtDrainDepth);
    addRow(single, 1, lblMidplane, txtMidDepth);
    single->addWidget(Command3, 2, 0);
    single->addWidget(txtDCoeff, 2, 1);
    single->addWidget(cmdCalculate, 3, 0, 1, 2, Qt::AlignHCenter);
    addRow(single, 4, lblSpacing, txtSpacing);

    Frame3 = makeFrame(QStringLiteral("Frame3"));
    auto* range = new QGridLayout(Frame3);
    Label9 = makeLabel(QStringLiteral("Label9"), QStringLiteral("Depth to steady state  water table (ft)"));
    txtMidDepth2 = makeBox(QStringLiteral("txtMidDepth2"), qt(rangeStart.midDepth));
    addRow(range, 0, Label9, txtMidDepth2);
    Frame4 = makeFrame(QStringLiteral("Frame4"), QStringLiteral("Drainage Coefficient (in/day)"));
    auto* from = new QGridLayout(Frame4);
    Label10 = makeLabel(QStringLiteral("Label10"), QStringLiteral("From"));
    txtDCLow = makeBox(QStringLiteral("txtDCLow"), qt(rangeStart.from));
    Label11 = makeLabel(QStringLiteral("Label11"), QStringLiteral("To"));
    txtDCHigh = makeBox(QStringLiteral("txtDCHigh"), qt(rangeStart.to));
    Label12 = makeLabel(QStringLiteral("Label12"), QStringLiteral("Step"));
    txtDCInc = makeBox(QStringLiteral("txtDCInc"), qt(rangeStart.step));
    addRow(from, 0, Label10, txtDCLow);
    addRow(from, 1, Label11, txtDCHigh);
    addRow(from, 2, Label12, txtDCInc);
    range->addWidget(Frame4, 1, 0, 1, 2);
    cmdCalculateRange = makeButton(QStringLiteral("cmdCalculateRange"), QStringLiteral("Calculate"));
    range->addWidget(cmdCalculateRange, 2, 0, 1, 2, Qt::AlignHCenter);
    Frame3->setAutoFillBackground(true);
    Frame3->hide();

    layout->addWidget(Frame1, 0, 0);
    layout->addWidget(fraSteady, 1, 0);
    layout->addWidget(Command2, 2, 0);
    // The range frame takes the single design's place when shown.
    layout->addWidget(Frame8, 0, 1, 3, 1);
    layout->addWidget(Frame3, 0, 1, 3, 1);
    layout->addLayout(buildDesignButtons(false), 3, 0, Qt::AlignTop);
    layout->setRowStretch(3, 1);

    connect(optSSpacing, &OptionButton::gotFocus, this,
            [this] { prepareMode(txtSpacing, txtDCoeff, Frame3, Frame8, false); });
    connect(optDC, &OptionButton::gotFocus, this,
            [this] { prepareMode(txtDCoeff, txtSpacing, Frame3, Frame8, false); });
    connect(optSRange, &OptionButton::gotFocus, this,
            [this] { prepareMode(nullptr, nullptr, Frame3, Frame8, true); });
    connect(cmdCalculate, &QPushButton::clicked, this, &MainWindow::cmdCalculate_Click);
    connect(cmdCalculateRange, &QPushButton::clicked, this, &MainWindow::cmdCalculateRange_Click);
    connect(Command2, &QPushButton::clicked, this, &MainWindow::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &MainWindow::Command3_Click);
    return page;
}

QWidget* MainWindow::buildTransientTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("transientTab"));
    const TransientBoxes start = transientStartValues();
    const TransientRangeStart rangeStart;
    useBlueTexts(page);
    auto* layout = new QGridLayout(page);

    frmCal = makeFrame(QStringLiteral("frmCal"));
    optTime = makeOption(QStringLiteral("optTime"), QStringLiteral("Time"));
    optSpacing = makeOption(QStringLiteral("optSpacing"), QStringLiteral("Spacing"));
    optRange = makeOption(QStringLiteral("optRange"), QStringLiteral("Range"));
    optSpacing->setChecked(true);
    auto* modes = new QVBoxLayout(frmCal);
    modes->addWidget(optTime);
    modes->addWidget(optSpacing);
    modes->addWidget(optRange);

    fraShape = makeFrame(QStringLiteral("fraShape"));
    optElliptic = new QRadioButton(QStringLiteral("Elliptic"));
    optElliptic->setObjectName(QStringLiteral("optElliptic"));
    optParabolic = new QRadioButton(QStringLiteral("Parabolic"));
    optParabolic->setObjectName(QStringLiteral("optParabolic"));
    optElliptic->setChecked(true);
    auto* shapes = new QVBoxLayout(fraShape);
    shapes->addWidget(optElliptic);
    shapes->addWidget(optParabolic);
    fraShape->hide();

    Command1 = makeButton(QStringLiteral("Command1"), QStringLiteral("What is Transient Drainage?"));

    fraTransient = makeFrame(QStringLiteral("fraTransient"));
    auto* soil = new QGridLayout(fraTransient);
    Label5 = makeLabel(QStringLiteral("Label5"), QStringLiteral("Depth to Impermeable layer (ft)"));
    txtTImpDepth = makeBox(QStringLiteral("txtTImpDepth"), qt(start.impDepth));
    Label3 = makeLabel(QStringLiteral("Label3"), QStringLiteral("Hydraulic Conductivity (ft/day)"));
    txtTHydCon = makeBox(QStringLiteral("txtTHydCon"), qt(start.hydCon));
    lblDrainP = makeLabel(QStringLiteral("lblDrainP"), QStringLiteral("Drainable Porosity"));
    txtTDrainPor = makeBox(QStringLiteral("txtTDrainPor"), qt(start.drainPor));
    for (QLineEdit* box : {txtTImpDepth, txtTHydCon, txtTDrainPor})
        makeSoilBox(box);
    addRow(soil, 0, Label5, txtTImpDepth);
    addRow(soil, 1, Label3, txtTHydCon);
    addRow(soil, 2, lblDrainP, txtTDrainPor);

    Frame9 = makeFrame(QStringLiteral("Frame9"));
    auto* single = new QGridLayout(Frame9);
    Label6 = makeLabel(QStringLiteral("Label6"), QStringLiteral("Drain Depth (ft)"));
    txtTDrainDepth = makeBox(QStringLiteral("txtTDrainDepth"), qt(start.drainDepth));
    Label4 =
        makeLabel(QStringLiteral("Label4"), QStringLiteral("Initial Depth to mid-drain  water table (ft)"));
    txtTIMidDepth = makeBox(QStringLiteral("txtTIMidDepth"), qt(start.initialDepth));
    Label7 = makeLabel(QStringLiteral("Label7"), QStringLiteral("Final depth to mid-drain water table (ft)"));
    txtTFMidDepth = makeBox(QStringLiteral("txtTFMidDepth"), qt(start.finalDepth));
    Label2 = makeLabel(QStringLiteral("Label2"), QStringLiteral("Time (day)"));
    txtTime = makeBox(QStringLiteral("txtTime"), qt(start.time));
    Label1 = makeLabel(QStringLiteral("Label1"), QStringLiteral("Required Spacing (ft)"));
    txtTSpacing = makeBox(QStringLiteral("txtTSpacing"), qt(start.spacing));
    makeOutputBox(txtTSpacing);
    cmdTCal = makeButton(QStringLiteral("cmdTCal"), QStringLiteral("Calculate"));
    addRow(single, 0, Label6, txtTDrainDepth);
    addRow(single, 1, Label4, txtTIMidDepth);
    addRow(single, 2, Label7, txtTFMidDepth);
    addRow(single, 3, Label2, txtTime);
    single->addWidget(cmdTCal, 4, 0, 1, 2, Qt::AlignHCenter);
    addRow(single, 5, Label1, txtTSpacing);

    Frame5 = makeFrame(QStringLiteral("Frame5"));
    auto* range = new QVBoxLayout(Frame5);
    Frame7 = makeFrame(QStringLiteral("Frame7"), QStringLiteral("Depth to mid-drain  water table (ft)"));
    auto* depths = new QGridLayout(Frame7);
    Label15 = makeLabel(QStringLiteral("Label15"), QStringLiteral("Starting"));
    txtDStart = makeBox(QStringLiteral("txtDStart"), qt(rangeStart.initialDepth));
    Label16 = makeLabel(QStringLiteral("Label16"), QStringLiteral("Ending"));
    txtDEnd = makeBox(QStringLiteral("txtDEnd"), qt(rangeStart.finalDepth));
    addRow(depths, 0, Label15, txtDStart);
    addRow(depths, 1, Label16, txtDEnd);
    Frame6 = makeFrame(QStringLiteral("Frame6"), QStringLiteral("Time for  Drawdown (days)"));
    auto* times = new QGridLayout(Frame6);
    Label14 = makeLabel(QStringLiteral("Label14"), QStringLiteral("From"));
    txtStartTime = makeBox(QStringLiteral("txtStartTime"), qt(rangeStart.from));
    Label13 = makeLabel(QStringLiteral("Label13"), QStringLiteral("To"));
    txtEndTime = makeBox(QStringLiteral("txtEndTime"), qt(rangeStart.to));
    Label8 = makeLabel(QStringLiteral("Label8"), QStringLiteral("Step"));
    txtIncTime = makeBox(QStringLiteral("txtIncTime"), qt(rangeStart.step));
    addRow(times, 0, Label14, txtStartTime);
    addRow(times, 1, Label13, txtEndTime);
    addRow(times, 2, Label8, txtIncTime);
    cmdTRangeCalculate = makeButton(QStringLiteral("cmdTRangeCalculate"), QStringLiteral("Calculate"));
    range->addWidget(Frame7);
    range->addWidget(Frame6);
    range->addWidget(cmdTRangeCalculate, 0, Qt::AlignHCenter);
    Frame5->setAutoFillBackground(true);
    Frame5->hide();

    layout->addWidget(frmCal, 0, 0);
    layout->addWidget(fraShape, 1, 0);
    layout->addWidget(fraTransient, 2, 0);
    layout->addWidget(Command1, 3, 0);
    layout->addWidget(Frame9, 0, 1, 4, 1);
    layout->addWidget(Frame5, 0, 1, 4, 1);
    layout->addLayout(buildDesignButtons(true), 4, 0, Qt::AlignTop);
    layout->setRowStretch(4, 1);

    connect(optSpacing, &OptionButton::gotFocus, this,
            [this] { prepareMode(txtTSpacing, txtTime, Frame5, Frame9, false); });
    connect(optTime, &OptionButton::gotFocus, this,
            [this] { prepareMode(txtTime, txtTSpacing, Frame5, Frame9, false); });
    connect(optRange, &OptionButton::gotFocus, this,
            [this] { prepareMode(nullptr, nullptr, Frame5, Frame9, true); });
    connect(cmdTCal, &QPushButton::clicked, this, &MainWindow::cmdTCal_Click);
    connect(cmdTRangeCalculate, &QPushButton::clicked, this, &MainWindow::cmdTRangeCalculate_Click);
    connect(Command1, &QPushButton::clicked, this, &MainWindow::Command1_Click);
    return page;
}

QWidget* MainWindow::buildGeneralTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("generalTab"));
    useBlueTexts(page);
    auto* layout = new QGridLayout(page);

    Frame2 = makeFrame(QStringLiteral("Frame2"));
    optDrainageRecommendation = new QRadioButton(QStringLiteral("Drainage Recommendation"));
    optDrainageRecommendation->setObjectName(QStringLiteral("optDrainageRecommendation"));
    optSeriesDescription = new QRadioButton(QStringLiteral("Official Description"));
    optSeriesDescription->setObjectName(QStringLiteral("optSeriesDescription"));
    optDrainageRecommendation->setChecked(true);
    auto* which = new QHBoxLayout(Frame2);
    which->addWidget(optDrainageRecommendation);
    which->addWidget(optSeriesDescription);
    which->addStretch(1);

    brwRecommend = new DocumentPane(QStringLiteral("brwRecommend"));
    brwSeries = new DocumentPane(QStringLiteral("brwSeries"));
    brwSeries->hide();
    layout->addWidget(Frame2, 0, 0);
    // The description lies over the recommendation, in the same place.
    layout->addWidget(brwRecommend, 1, 0);
    layout->addWidget(brwSeries, 1, 0);
    layout->setRowStretch(1, 1);

    connect(optDrainageRecommendation, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            brwSeries->hide();
    });
    connect(optSeriesDescription, &QRadioButton::toggled, this, [this](bool on) {
        if (on) {
            brwSeries->show();
            brwSeries->raise();
        }
    });
    return page;
}

void MainWindow::Load()
{
    tabSpacing->setCurrentIndex(2);
    DataPath = defaultDataPath();
    lblSoil->hide();
    LoadSoilData(m_catalogue);
    seriesTree();
    numberTree();
    brwSeries->Navigate(DataPath + QStringLiteral("\\soilreg.jpg"));
    brwRecommend->Navigate(DataPath + QStringLiteral("\\general.htm"));
}

namespace {

void fillTree(QTreeWidget* tree, const std::vector<TreeNode>& nodes)
{
    tree->clear();
    QHash<QString, QTreeWidgetItem*> byKey;
    QTreeWidgetItem* last = nullptr;
    for (const TreeNode& node : nodes) {
        const QString key = QString::fromStdString(node.key);
        QTreeWidgetItem* item = nullptr;
        if (node.parentKey.empty())
            item = new QTreeWidgetItem(tree);
        else
            item = new QTreeWidgetItem(byKey.value(QString::fromStdString(node.parentKey)));
        item->setText(0, QString::fromStdString(node.text));
        item->setData(0, KeyRole, key);
        byKey.insert(key, item);
        last = item;
    }
    if (last) {
        for (QTreeWidgetItem* up = last->parent(); up; up = up->parent())
            up->setExpanded(true);
        tree->scrollToItem(last);
    }
}

// The last leaf added: the last child of the last group, as both trees are built.
QTreeWidgetItem* lastLeaf(QTreeWidget* tree)
{
    QTreeWidgetItem* item =
        tree->topLevelItemCount() ? tree->topLevelItem(tree->topLevelItemCount() - 1) : nullptr;
    while (item && item->childCount())
        item = item->child(item->childCount() - 1);
    return item;
}

} // namespace

void MainWindow::seriesTree()
{
    fillTree(tvwSoilSeries, seriesTreeNodes(m_catalogue));
}

void MainWindow::numberTree()
{
    fillTree(tvwSoilNo, numberTreeNodes(m_catalogue));
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A tree scrolls only once it has its size: bring the last leaf into view again.
    if (!event->spontaneous())
        for (QTreeWidget* tree : {tvwSoilSeries, tvwSoilNo})
            QTimer::singleShot(0, tree, [tree] {
                if (QTreeWidgetItem* last = lastLeaf(tree))
                    tree->scrollToItem(last);
            });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == tvwSoilSeries || watched == tvwSoilNo) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            auto* tree = static_cast<QTreeWidget*>(watched);
            if (QTreeWidgetItem* item = tree->currentItem(); item && item->childCount() == 0) {
                chooseSoil(tree, item);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::chooseSoil(QTreeWidget* tree, QTreeWidgetItem* item)
{
    if (!item)
        return;
    const auto selection =
        selectSoil(m_catalogue, tree == tvwSoilSeries ? SoilTree::Alphabetic : SoilTree::Numeric,
                   item->data(0, KeyRole).toString().toStdString(), item->text(0).toStdString(),
                   item->childCount(), DataPath.toStdString());
    if (!selection)
        return;
    txtSerNo->setText(QString::fromStdString(selection->title));
    SeriesName = QString::fromStdString(selection->name);
    PlotCounties();
    brwRecommend->Navigate(QString::fromStdString(selection->recommendationAddress));
    brwSeries->Navigate(QString::fromStdString(selection->descriptionAddress));
    if (selection->index == 0)
        return;
    QLineEdit* boxes[] = {txtTImpDepth, txtTHydCon, txtTDrainPor, txtImpDepth, txtHydCon};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setText(QString::fromStdString(selection->boxes[i]));
}

void MainWindow::PlotCounties()
{
    const std::string name = SeriesName.toStdString();
    lblSoil->setText(QStringLiteral("Distribution of ") + SeriesName + QStringLiteral(" in Carvonia"));
    lblSoil->show();
    brwSoil->Navigate(QString::fromStdString(mapAddress(DataPath.toStdString(), name)));
}

void MainWindow::prepareMode(QLineEdit* output, QLineEdit* input, QGroupBox* rangeFrame,
                             QGroupBox* singleFrame, bool showRange)
{
    if (output) {
        setButtonFaceBackground(output);
        output->setEnabled(false);
    }
    if (input) {
        setWindowBackground(input);
        input->setEnabled(true);
    }
    rangeFrame->setVisible(showRange);
    singleFrame->setVisible(!showRange);
    if (showRange)
        rangeFrame->raise();
}

WaterTableShape MainWindow::waterTableShape() const
{
    return optParabolic->isChecked() ? WaterTableShape::Parabolic : WaterTableShape::Elliptic;
}

SteadyBoxes MainWindow::steadyBoxes() const
{
    return SteadyBoxes{txtDrainDepth->text().toStdString(), txtImpDepth->text().toStdString(),
                       txtMidDepth->text().toStdString(),   txtHydCon->text().toStdString(),
                       txtDCoeff->text().toStdString(),     txtSpacing->text().toStdString()};
}

TransientBoxes MainWindow::transientBoxes() const
{
    return TransientBoxes{txtTDrainDepth->text().toStdString(), txtTImpDepth->text().toStdString(),
                          txtTIMidDepth->text().toStdString(),  txtTFMidDepth->text().toStdString(),
                          txtTHydCon->text().toStdString(),     txtTDrainPor->text().toStdString(),
                          txtTime->text().toStdString(),        txtTSpacing->text().toStdString()};
}

void MainWindow::showCalculationError(const QString& message)
{
    QMessageBox::warning(this, tr("Cannot Calculate"), message);
}

void MainWindow::cmdCalculate_Click()
{
    const SteadyMode mode = optSSpacing->isChecked() ? SteadyMode::Spacing
                            : optDC->isChecked()     ? SteadyMode::DrainageCoefficient
                                                     : SteadyMode::Range;
    try {
        SteadyBoxes boxes = steadyBoxes();
        const SteadyResult result = steadyCalculate(m_variables, mode, boxes);
        QLineEdit* box = mode == SteadyMode::Spacing               ? txtSpacing
                         : mode == SteadyMode::DrainageCoefficient ? txtDCoeff
                                                                   : nullptr;
        if (box) {
            setWindowBackground(box);
            box->setEnabled(true);
            box->setText(QString::fromStdString(result.text));
            recordSteady(mode, std::move(boxes), result);
        }
    } catch (const CalculationError& error) {
        showCalculationError(QString::fromStdString(error.what()));
    }
}

void MainWindow::cmdTCal_Click()
{
    const TransientMode mode = optSpacing->isChecked() ? TransientMode::Spacing
                               : optTime->isChecked()  ? TransientMode::Time
                                                       : TransientMode::Range;
    try {
        TransientBoxes boxes = transientBoxes();
        const TransientResult result = transientCalculate(m_variables, mode, waterTableShape(), boxes);
        QLineEdit* box = mode == TransientMode::Spacing ? txtTSpacing
                         : mode == TransientMode::Time  ? txtTime
                                                        : nullptr;
        if (box) {
            setWindowBackground(box);
            box->setEnabled(true);
            box->setText(QString::fromStdString(result.text));
            recordTransient(mode, std::move(boxes), result);
        }
    } catch (const CalculationError& error) {
        showCalculationError(QString::fromStdString(error.what()));
    }
}
