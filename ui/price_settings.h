// SPDX-FileCopyrightText: 2026 The Quarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The user's last prices of a bill of materials, kept in the program's settings for the next
// design, as a price file in US units.
#pragma once

#include "drainage/bill_of_materials.h"

// The prices last remembered; none when there are none or the settings hold no readable ones.
quarnel::PriceTable rememberedPrices();
void rememberPrices(const quarnel::PriceTable& prices);
