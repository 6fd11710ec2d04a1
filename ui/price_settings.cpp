// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/price_settings.h"

#include "common/calculation_error.h"
#include "drainage/price_file.h"

#include <QSettings>

namespace {

const char* const PricesKey = "prices";

QSettings settings()
{
    return QSettings(QStringLiteral("Quarnel"), QStringLiteral("Quarnel"));
}

} // namespace

quarnel::PriceTable rememberedPrices()
{
    const QByteArray text = settings().value(QString::fromLatin1(PricesKey)).toString().toUtf8();
    if (text.isEmpty())
        return {};
    try {
        return quarnel::readPriceFile(std::string_view(text.constData(), std::size_t(text.size())));
    } catch (const quarnel::CalculationError&) {
        // Settings edited by hand into nonsense: no prices rather than a refusal at every start.
        return {};
    }
}

void rememberPrices(const quarnel::PriceTable& prices)
{
    if (prices.empty()) {
        settings().remove(QString::fromLatin1(PricesKey));
        return;
    }
    settings().setValue(QString::fromLatin1(PricesKey),
                        QString::fromStdString(quarnel::priceFileText(prices)));
}
