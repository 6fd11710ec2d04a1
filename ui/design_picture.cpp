// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/design_picture.h"

#include "render/water_table_pictures.h"
#include "ui/design_tab_parts.h"

#include <QPainter>

DesignPicture::DesignPicture(const QString& objectName, const QString& hint, QWidget* parent)
    : QWidget(parent), m_hint(hint), m_text(hint)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    describe();
}

void DesignPicture::showSteady(quarnel::SteadyProfile profile, quarnel::UnitSystem units)
{
    m_profile = std::move(profile);
    m_drawdown.reset();
    m_units = units;
    m_text.clear();
    m_current = true;
    describe();
    update();
}

void DesignPicture::showDrawdown(quarnel::Drawdown drawdown, quarnel::UnitSystem units)
{
    m_drawdown = std::move(drawdown);
    m_profile.reset();
    m_units = units;
    m_text.clear();
    m_current = true;
    describe();
    update();
}

void DesignPicture::showText(const QString& text)
{
    m_profile.reset();
    m_drawdown.reset();
    m_text = text;
    m_current = true;
    describe();
    update();
}

void DesignPicture::showHint()
{
    showText(m_hint);
}

void DesignPicture::setCurrent(bool current)
{
    // Only a picture goes out of date; a hint or a reason stays as it is.
    current = current || !hasPicture();
    if (current == m_current)
        return;
    m_current = current;
    describe();
    update();
}

void DesignPicture::describe()
{
    const QString what = m_drawdown ? tr("Falling water table midway between the drains of the last design")
                                    : tr("Water table between two drains of the last design");
    setAccessibleName(hasPicture() ? what : tr("Water table of the last design"));
    const QString state =
        hasPicture() ? (m_current ? QString() : QString::fromLatin1(OutOfDateText)) : m_text;
    setAccessibleDescription(state);
    setToolTip(hasPicture() ? (m_current ? what : what + QStringLiteral(": ") + state) : m_text);
}

QSize DesignPicture::sizeHint() const
{
    // A page's height for its width is taken from its parts' hints: the picture asks for
    // little and grows into whatever room the page has left.
    return {fontMetrics().averageCharWidth() * 110, fontMetrics().height() * 7};
}

QSize DesignPicture::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 30, fontMetrics().height() * 4};
}

namespace {

// Labels no smaller than a small caption of the window's.
constexpr int LeastFontPixels = 9;

} // namespace

void DesignPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const QRectF area = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (!hasPicture()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, m_text);
        return;
    }
    painter.fillRect(area, Qt::white);
    // Faded while the inputs differ from the design it shows.
    if (!m_current)
        painter.setOpacity(0.35);
    if (m_profile)
        paintSteadyProfile(painter, area, *m_profile, m_units, LeastFontPixels);
    else
        paintDrawdown(painter, area, *m_drawdown, m_units, LeastFontPixels);
    if (!m_current) {
        painter.setOpacity(1.0);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(60, 60, 60));
        painter.drawText(area, Qt::AlignCenter, QString::fromLatin1(OutOfDateText));
    }
}
