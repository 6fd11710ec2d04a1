#include "ui/sweep_chart_view.h"

#include "common/numbers.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QLegend>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace {

// Maps data units into the plot area as the two axes stand.
QTransform dataToPlot(const QRectF& plot, const QValueAxis* x, const QValueAxis* y)
{
    const qreal width = x->max() - x->min();
    const qreal height = y->max() - y->min();
    if (width <= 0 || height <= 0)
        return {};
    return QTransform::fromTranslate(-x->min(), -y->min()) *
           QTransform::fromScale(plot.width() / width, -plot.height() / height) *
           QTransform::fromTranslate(plot.left(), plot.bottom());
}

} // namespace

// Every curve as one polyline, clipped to the plot area.
class CurvesItem : public QGraphicsItem {
  public:
    CurvesItem(QChart* chart, const QValueAxis* x, const QValueAxis* y)
        : QGraphicsItem(chart), m_chart(chart), m_x(x), m_y(y)
    {
        // Above the grid lines, below the axis labels.
        setZValue(5);
        // Repaints of the window (and the bitmap export) reuse the drawn curves.
        setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    }

    void setCurves(QList<QPolygonF> curves)
    {
        m_curves = std::move(curves);
        update();
    }
    const QList<QPolygonF>& curves() const { return m_curves; }

    void plotAreaChanged()
    {
        prepareGeometryChange();
        update();
    }

    QRectF boundingRect() const override { return m_chart->plotArea(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        const QRectF plot = m_chart->plotArea();
        const QTransform toPlot = dataToPlot(plot, m_x, m_y);
        painter->setClipRect(plot);
        // Qt's raster engine strokes an antialiased thick curve with round joins in
        // about a fifth of a millisecond. Past a few hundred curves, which crowd the plot
        // anyway, plain lines with bevelled joins draw the chart five times as fast.
        const bool crowded = m_curves.size() > maxAntialiasedCurves;
        painter->setRenderHint(QPainter::Antialiasing, !crowded);
        for (qsizetype k = 0; k < m_curves.size(); ++k) {
            QPen pen(SweepChartView::curveColour(int(k)), SweepChartView::lineWidth);
            pen.setCapStyle(crowded ? Qt::FlatCap : Qt::RoundCap);
            pen.setJoinStyle(crowded ? Qt::BevelJoin : Qt::RoundJoin);
            painter->setPen(pen);
            painter->drawPolyline(toPlot.map(m_curves[k]));
        }
    }

  private:
    static constexpr qsizetype maxAntialiasedCurves = 200;

    QChart* m_chart;
    const QValueAxis* m_x;
    const QValueAxis* m_y;
    QList<QPolygonF> m_curves;
};

// Entries of a line sample and a label in rows below the plot; what does not fit in
// a few rows is counted in a last entry instead of shrinking the plot away.
class CurveLegendItem : public QGraphicsItem {
  public:
    explicit CurveLegendItem(QChart* chart) : QGraphicsItem(chart), m_chart(chart) { setZValue(5); }

    void setLabels(QStringList labels)
    {
        m_labels = std::move(labels);
        m_placed.clear();
    }
    const QStringList& labels() const { return m_labels; }

    // Lays the entries out in `width` and returns the height they take.
    qreal layout(qreal width)
    {
        prepareGeometryChange();
        m_placed.clear();
        m_more.clear();
        const QFontMetricsF metrics(font());
        m_rowHeight = metrics.height() + 4;
        qreal x = 0;
        int row = 0;
        for (qsizetype k = 0; k < m_labels.size(); ++k) {
            const qreal entry = sampleWidth + gap + metrics.horizontalAdvance(m_labels[k]) + spacing;
            if (x > 0 && x + entry > width) {
                ++row;
                x = 0;
            }
            if (row == maxRows)
                break;
            m_placed.append({k, x, entry, row});
            x += entry;
        }
        // The count of the curves left out takes the end of the last row.
        while (m_placed.size() < m_labels.size()) {
            m_more = QStringLiteral("+%1 more").arg(m_labels.size() - m_placed.size());
            if (m_placed.isEmpty()) {
                m_moreAt = QPointF(0, 0);
                break;
            }
            const Placed& last = m_placed.last();
            if (last.x + last.width + metrics.horizontalAdvance(m_more) <= width) {
                m_moreAt = QPointF(last.x + last.width, last.row * m_rowHeight);
                break;
            }
            m_placed.removeLast();
        }
        const int rows = m_labels.isEmpty() ? 0 : m_placed.isEmpty() ? 1 : m_placed.last().row + 1;
        m_size = QSizeF(width, rows * m_rowHeight);
        update();
        return m_size.height();
    }

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_size); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setFont(font());
        const qreal middle = m_rowHeight / 2;
        for (const Placed& entry : m_placed) {
            const qreal top = entry.row * m_rowHeight;
            QPen pen(SweepChartView::curveColour(int(entry.curve)), SweepChartView::lineWidth);
            painter->setPen(pen);
            painter->drawLine(QPointF(entry.x, top + middle), QPointF(entry.x + sampleWidth, top + middle));
            painter->setPen(m_chart->legend()->labelColor());
            painter->drawText(QRectF(entry.x + sampleWidth + gap, top, entry.width, m_rowHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, m_labels[entry.curve]);
        }
        if (!m_more.isEmpty()) {
            painter->setPen(m_chart->legend()->labelColor());
            painter->drawText(QRectF(m_moreAt, QSizeF(m_size.width(), m_rowHeight)),
                              Qt::AlignLeft | Qt::AlignVCenter, m_more);
        }
    }

  private:
    struct Placed {
        qsizetype curve = 0;
        qreal x = 0;
        qreal width = 0;
        int row = 0;
    };
    static constexpr qreal sampleWidth = 18;
    static constexpr qreal gap = 4;
    static constexpr qreal spacing = 10;
    static constexpr int maxRows = 3;

    QFont font() const { return m_chart->legend()->font(); }

    QChart* m_chart;
    QStringList m_labels;
    QList<Placed> m_placed;
    QString m_more;
    QPointF m_moreAt;
    qreal m_rowHeight = 0;
    QSizeF m_size;
};

SweepChartView::SweepChartView(QWidget* parent) : QChartView(parent)
{
    QChart* chart = this->chart();
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->hide();
    m_depthAxis = new QValueAxis;
    m_depthAxis->setTitleText(QStringLiteral("Depth (ft)"));
    m_spacingAxis = new QValueAxis;
    m_spacingAxis->setTitleText(QStringLiteral("Spacing (ft)"));
    m_depthAxis->setLabelFormat(QStringLiteral("%g"));
    m_spacingAxis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(m_depthAxis, Qt::AlignBottom);
    chart->addAxis(m_spacingAxis, Qt::AlignLeft);
    m_curves = new CurvesItem(chart, m_depthAxis, m_spacingAxis);
    m_legend = new CurveLegendItem(chart);
    m_margins = chart->margins();
    setRenderHint(QPainter::Antialiasing);
    setAccessibleName(tr("Spacing against drain depth"));
    // Hovering a point shows its depth and spacing.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);

    connect(chart, &QChart::plotAreaChanged, this, [this] {
        m_curves->plotAreaChanged();
        placeLegend();
    });
    connect(chart, &QChart::geometryChanged, this, [this] {
        const QMargins margins = m_margins;
        const qreal height =
            m_legend->layout(this->chart()->size().width() - margins.left() - margins.right());
        this->chart()->setMargins(margins + QMargins(0, 0, 0, int(std::ceil(height))));
        placeLegend();
    });
    connect(m_depthAxis, &QValueAxis::rangeChanged, this, [this] { m_curves->update(); });
    connect(m_spacingAxis, &QValueAxis::rangeChanged, this, [this] { m_curves->update(); });
}

QPointF SweepChartView::pixelOf(const QPointF& value) const
{
    const QRectF plot = chart()->plotArea();
    const qreal x = plot.left() + (value.x() - m_depthAxis->min()) /
                                      (m_depthAxis->max() - m_depthAxis->min()) * plot.width();
    const qreal y = plot.bottom() - (value.y() - m_spacingAxis->min()) /
                                        (m_spacingAxis->max() - m_spacingAxis->min()) * plot.height();
    return mapFromScene(chart()->mapToScene(QPointF(x, y)));
}

QString SweepChartView::pointTextAt(const QPoint& position, qreal reach) const
{
    const QList<QPolygonF>& all = curves();
    const QStringList labels = legendLabels();
    if (chart()->plotArea().isEmpty() || m_depthAxis->max() <= m_depthAxis->min() ||
        m_spacingAxis->max() <= m_spacingAxis->min())
        return {};
    // Compared in pixels from one mapping of the axes, however many points.
    const QPointF origin = pixelOf({m_depthAxis->min(), m_spacingAxis->min()});
    const QPointF corner = pixelOf({m_depthAxis->max(), m_spacingAxis->max()});
    const qreal xScale = (corner.x() - origin.x()) / (m_depthAxis->max() - m_depthAxis->min());
    const qreal yScale = (corner.y() - origin.y()) / (m_spacingAxis->max() - m_spacingAxis->min());
    qreal best = reach * reach;
    int bestCurve = -1;
    QPointF bestPoint;
    for (int k = 0; k < all.size(); ++k)
        for (const QPointF& point : all[k]) {
            const qreal dx = origin.x() + (point.x() - m_depthAxis->min()) * xScale - position.x();
            const qreal dy = origin.y() + (point.y() - m_spacingAxis->min()) * yScale - position.y();
            const qreal distance = dx * dx + dy * dy;
            if (distance <= best) {
                best = distance;
                bestCurve = k;
                bestPoint = point;
            }
        }
    if (bestCurve < 0)
        return {};
    const auto shown = [](qreal value) {
        return QString::fromStdString(quarnel::NumberText(float(value))).trimmed();
    };
    return tr("Depth %1 ft, spacing %2 ft (%3)")
        .arg(shown(bestPoint.x()), shown(bestPoint.y()), labels.value(bestCurve).trimmed());
}

void SweepChartView::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    const QString text = pointTextAt(event->position().toPoint());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void SweepChartView::setCurves(const quarnel::CurveData& data)
{
    QList<QPolygonF> curves;
    curves.reserve(data.curves());
    QStringList labels;
    labels.reserve(data.curves());
    for (int k = 0; k < data.curves(); ++k) {
        QPolygonF curve(data.points);
        for (int e = 0; e < data.points; ++e)
            curve[e] = QPointF(data.x(k, e), data.y(k, e));
        curves.append(std::move(curve));
        labels.append(QString::fromStdString(data.labels[std::size_t(k)]));
    }

    // A range that holds every point, widened where all values are the same.
    const auto range = [](QValueAxis* axis, qreal low, qreal high) {
        if (!(low < high)) {
            low -= 1;
            high += 1;
        }
        axis->setRange(low, high);
        axis->applyNiceNumbers();
    };
    range(m_depthAxis, data.minDepth, data.maxDepth);
    range(m_spacingAxis, data.minSpacing, data.maxSpacing);

    m_curves->setCurves(std::move(curves));
    m_legend->setLabels(std::move(labels));
    const qreal height = m_legend->layout(chart()->size().width() - m_margins.left() - m_margins.right());
    chart()->setMargins(m_margins + QMargins(0, 0, 0, int(std::ceil(height))));
    placeLegend();
}

void SweepChartView::placeLegend()
{
    const QRectF area = chart()->rect();
    m_legend->setPos(area.left() + m_margins.left(),
                     area.bottom() - m_margins.bottom() - m_legend->boundingRect().height());
}

const QList<QPolygonF>& SweepChartView::curves() const
{
    return m_curves->curves();
}

QStringList SweepChartView::legendLabels() const
{
    return m_legend->labels();
}

QColor SweepChartView::curveColour(int curve)
{
    static const QColor colours[] = {QColor(32, 96, 200),  QColor(200, 40, 40),  QColor(30, 140, 60),
                                     QColor(230, 130, 20), QColor(120, 60, 170), QColor(140, 90, 40),
                                     QColor(0, 150, 160),  QColor(200, 50, 150), QColor(90, 90, 90),
                                     QColor(150, 150, 0)};
    return colours[curve % int(std::size(colours))];
}
