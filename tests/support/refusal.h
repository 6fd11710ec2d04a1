// What a calculation that must be refused says: its CalculationError's message.
#pragma once

#include "common/calculation_error.h"

#include <QString>

namespace testsupport {

// The message of the CalculationError the calculation throws; a null string when it
// throws none.
template <typename Calculation> QString refusalMessage(Calculation&& calculate)
{
    try {
        calculate();
    } catch (const quarnel::CalculationError& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

} // namespace testsupport

// Fails unless the calculation is refused with a message containing `part`.
#define QVERIFY_REFUSED(calculation, part)                                                                   \
    do {                                                                                                     \
        const QString message_ = testsupport::refusalMessage([&] { calculation; });                          \
        QVERIFY2(!message_.isNull(), "the calculation was not refused");                                     \
        QVERIFY2(message_.contains(part), qPrintable(message_));                                             \
    } while (false)
