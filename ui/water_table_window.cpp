// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/water_table_window.h"

#include "drainage/design_texts.h"
#include "render/water_table_pictures.h"
#include "ui/widgets.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// Paints whichever picture the window holds, at the size the window gives it.
class WaterTablePicture : public QWidget {
  public:
    // Keeps a reference to the window that makes it and reads the profile, drawdown and units from
    // there at each paint, so a changed result needs just an update() of this widget. The window's
    // layout makes it a child, deleted with the window.
    explicit WaterTablePicture(const WaterTableWindow& window) : m_window(window)
    {
        setMinimumSize(480, 300);
        // Tells Qt that each paint covers the whole widget, so no background is drawn first. The
        // white fill in paintEvent() keeps that promise, also when there is no curve.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QRectF area = QRectF(rect()).adjusted(6, 6, -6, -6);
        // At most one of the two is set, as showSteady() and showDrawdown() each reset the
        // other's. After showReason() neither is, and the area stays white.
        if (m_window.steadyProfile())
            paintSteadyProfile(painter, area, *m_window.steadyProfile(), m_window.units());
        else if (m_window.drawdown())
            paintDrawdown(painter, area, *m_window.drawdown(), m_window.units());
    }

  private:
    const WaterTableWindow& m_window;
};

namespace {

QString days(const QString& number)
{
    return QString::fromStdString(quarnel::daysText(number.toStdString()));
}

// Up to five significant digits, without trailing zeros, and with an exponent for very small or
// large values: 12.34567 gives 12.346 and 0.00001234 gives 1.234e-05.
QString num(double value)
{
    return QString::number(value, 'g', 5);
}

// A value held in US units, as the caption gives it in `units`.
QString num(double usValue, quarnel::Quantity quantity, quarnel::UnitSystem units)
{
    // Converted first and rounded after, so a metric value is rounded once, from the full US
    // value.
    return num(quarnel::fromUs(quantity, units, usValue));
}

QString unit(quarnel::Quantity quantity, quarnel::UnitSystem units)
{
    return qt(quarnel::unitLabel(quantity, units));
}

} // namespace

// The base class gets no parent: `beside` is kept in a QPointer merely as a place to stand next
// to, and turns null if that window is destroyed first.
WaterTableWindow::WaterTableWindow(const QWidget* beside) : m_beside(beside)
{
    setObjectName(QStringLiteral("frmWaterTable"));
    setWindowTitle(QStringLiteral("Water Table"));
    setAttribute(Qt::WA_DeleteOnClose);

    lblHeading = new QLabel;
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = lblHeading->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    lblHeading->setFont(bold);
    lblCaption = new QLabel;
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setWordWrap(true);
    picWaterTable = new WaterTablePicture(*this);
    picWaterTable->setObjectName(QStringLiteral("picWaterTable"));
    picWaterTable->setAccessibleName(tr("Water table picture"));
    cmdClose = makeButton(QStringLiteral("cmdClose"), tr("Close"));
    cmdClose->setToolTip(tr("Close the water-table window (Escape)"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHeading);
    layout->addWidget(lblCaption);
    // The stretch of 1 gives the picture the height left over when the window grows.
    layout->addWidget(picWaterTable, 1);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(this);
    resize(720, 500);
}

void WaterTableWindow::showSteady(quarnel::SteadyProfile profile, quarnel::UnitSystem units)
{
    using quarnel::Quantity;
    // The other kind of result goes first, because the picture and curve() prefer a profile to a
    // drawdown and tell them apart by which one is set.
    m_drawdown.reset();
    m_profile = std::move(profile);
    m_units = units;
    const QString length = unit(Quantity::Length, units);
    // q and K in one unit, as the equation takes them.
    const QString rate = unit(Quantity::Conductivity, units);
    lblHeading->setText(tr("Water table between two drains: the last steady-state design"));
    // With Kt = Kb this equation becomes the one-layer equation further down. The two captions are
    // whole texts of their own, so that each can be translated as a sentence.
    if (m_profile->twoLayers) {
        // Placeholders go by number, not by place: %8, the conductivity below the drains, is the
        // last argument though the text has it before %5. A new value needs the next number and
        // its argument at the end of the list.
        lblCaption->setText(
            tr("The height of the water table above the drains across one spacing, "
               "y(x) = (−Kb·de + √((Kb·de)² + Kt·q·x·(L − x))) / Kt, with L = %1 %6, de = %2 %6, "
               "q = %3 %7, Kt = %4 %7 above the drains and Kb = %8 %7 below them. Midway it "
               "stands m = %5 %6 above the drains.")
                .arg(num(m_profile->spacing, Quantity::Length, units),
                     num(m_profile->eqDepth, Quantity::Length, units),
                     num(m_profile->dCoeff, Quantity::Conductivity, units),
                     num(m_profile->hydCon, Quantity::Conductivity, units),
                     num(m_profile->midHeight, Quantity::Length, units), length, rate,
                     num(m_profile->hydConBelow, Quantity::Conductivity, units)));
        picWaterTable->update();
        return;
    }
    // The height is 0 at both drains, where x = 0 or x = L. Midway, with L = 100, de = 3, q =
    // 0.0128 and K = 2, it is −3 + √(9 + 0.0128·50·50/2) = −3 + √25 = 2. The m shown is the
    // profile's own midHeight, not worked out here.
    lblCaption->setText(tr("The height of the water table above the drains across one spacing, "
                           "y(x) = −de + √(de² + q·x·(L − x)/K), with L = %1 %6, de = %2 %6, q = %3 %7 and "
                           "K = %4 %7. Midway it stands m = %5 %6 above the drains.")
                            .arg(num(m_profile->spacing, Quantity::Length, units),
                                 num(m_profile->eqDepth, Quantity::Length, units),
                                 num(m_profile->dCoeff, Quantity::Conductivity, units),
                                 num(m_profile->hydCon, Quantity::Conductivity, units),
                                 num(m_profile->midHeight, Quantity::Length, units), length, rate));
    picWaterTable->update();
}

void WaterTableWindow::showDrawdown(quarnel::Drawdown drawdown, quarnel::UnitSystem units)
{
    using quarnel::Quantity;
    m_profile.reset();
    m_drawdown = std::move(drawdown);
    m_units = units;
    const QString length = unit(Quantity::Length, units);
    lblHeading->setText(tr("Falling water table midway between the drains: the last transient design"));
    // At t = 0, A is 1 and the elliptic form gives m0; with de = 3, m0 = 4 and A = 2 it gives 24 /
    // (2·10 − 4) = 1.5. The other form gives m0 only where A reaches 1.16 and more than m0 before
    // that, so its text names the time from which it holds.
    const QString equation = m_drawdown->shape == quarnel::WaterTableShape::Elliptic
                                 ? tr("m(t) = 2·de·m0 / (A·(2·de + m0) − m0)")
                                 : tr("m(t) = 1.16·m0 / A, from the time it has fallen to m0 (%1)")
                                       .arg(days(num(m_drawdown->startTime)));
    // The equation goes in as %1 with its own placeholder already filled. One arg() call replaces
    // all the numbers in a single pass, so the inserted texts are not searched for placeholders
    // again.
    lblCaption->setText(tr("The height of the mid-drain water table above the drains, %1 with "
                           "A = exp(10·K·de·t / (f·L²)): from m0 = %2 %7 to m = %3 %7 in t = %4, with "
                           "L = %5 %7 and de = %6 %7.")
                            .arg(equation, num(m_drawdown->initialHeight, Quantity::Length, units),
                                 num(m_drawdown->finalHeight, Quantity::Length, units),
                                 days(num(m_drawdown->time)),
                                 num(m_drawdown->spacing, Quantity::Length, units),
                                 num(m_drawdown->eqDepth, Quantity::Length, units), length));
    picWaterTable->update();
}

void WaterTableWindow::showReason(const QString& heading, const QString& reason)
{
    // With both results gone the picture paints blank and curve() is empty; m_units keeps its last
    // value.
    m_profile.reset();
    m_drawdown.reset();
    lblHeading->setText(heading);
    lblCaption->setText(reason);
    picWaterTable->update();
}

const std::vector<quarnel::WaterTablePoint>& WaterTableWindow::curve() const
{
    // The empty curve is static because the method returns a reference, which must outlive the
    // call. A reference to a real curve holds only until the next show method replaces or resets
    // the result.
    static const std::vector<quarnel::WaterTablePoint> none;
    if (m_profile)
        return m_profile->points;
    if (m_drawdown)
        return m_drawdown->points;
    return none;
}

void WaterTableWindow::present()
{
    // Shown before it is placed, because placeBeside() works from frameGeometry(), which can
    // include the title bar and borders only once the window is up.
    show();
    // Beside the main window the first time; later showings keep where the user put it.
    if (!m_placed) {
        // With m_beside null this does nothing and the window stays where the system put it; it
        // counts as placed all the same.
        placeBeside(this, m_beside);
        m_placed = true;
    }
    bringToFront(this);
}
