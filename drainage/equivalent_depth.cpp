/*
 * Reduces d to an equivalent depth according to the size of x = 2·pi·d/L: below 1e-6 d is returned
 * unchanged, up to 0.5 a logarithmic form gives F, and above that a series does. Both forms feed F
 * into one final formula. Steps are worked out in double and stored as float through toSingle,
 * with one shared message for failures.
 */
#include "drainage/equivalent_depth.h"

#include "common/calculation_error.h"
#include "common/single.h"
#include "drainage/inputs.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace quarnel {

namespace {

std::string cannotCompute(float d, float L)
{
    return "The equivalent depth cannot be computed for a spacing of " + valueText(L) +
           " ft with the impermeable layer " + valueText(d) +
           " ft below the drains. Check the depths and the spacing.";
}

} // namespace

float effdpt2(const float& d, const float& L, const float& r, EquivalentDepthTrace* trace)
{
    const auto fail = [&] { return cannotCompute(d, L); };
    const float pi = static_cast<float>(4.0 * std::atan(1.0));
    const float smallX = 1e-6f;
    const float closedFormLimit = 0.5f;
    const float tolerance = 1e-5f;

    if (L == 0.0f)
        throw CalculationError("The spacing is 0 ft: the equivalent depth needs a spacing above 0.");
    const float x = toSingle(2.0 * double(pi) * double(d) / double(L), fail);
    EquivalentDepthTrace local;
    local.x = x;

    float de = d;
    // A d of 0 or below, with a positive L, skips this block, which keeps x out of the division
    // and the logarithm below.
    if (x >= smallX) {
        float F = 0;
        // The two forms meet at the limit: for x = 0.5 both give F of about 2.404.
        if (x <= closedFormLimit) {
            local.branch = EquivalentDepthTrace::Branch::Closed;
            F = toSingle(
                double(pi) * double(pi) / (4.0 * double(x)) + std::log(double(x) / (2.0 * double(pi))), fail);
        } else {
            local.branch = EquivalentDepthTrace::Branch::Series;
            // Only lets the loop start; this 1 is never added to F.
            float term = 1;
            std::int16_t n = 1;
            // Each term is below a seventh of the one before, so this ends within six terms.
            while (term > tolerance) {
                const float minusTwoN = static_cast<float>(-2 * n);
                const double e = std::exp(double(minusTwoN) * double(x));
                term = toSingle(4.0 * e / (double(n) * (1.0 - e)), fail);
                F = toSingle(double(F) + double(term), fail);
                n = static_cast<std::int16_t>(n + 2);
                ++local.seriesTerms;
            }
        }
        const double ratio = double(L) / (double(pi) * double(r));
        if (!(ratio > 0.0))
            throw CalculationError(fail());
        const double denominator = double(F) + std::log(ratio);
        // The logarithm is negative when L is less than pi·r, so it can cancel F.
        if (denominator == 0.0)
            throw CalculationError(fail());
        // With d = 5, L = 50 and r = 0.25, F is 1.624 and the logarithm 4.154, so de is 19.63 /
        // 5.778 = 3.40.
        de = toSingle(double(pi) * double(L) / 8.0 / denominator, fail);
    }
    // Written only on success; when an error is thrown the caller's trace keeps its old contents.
    if (trace)
        *trace = local;
    return de;
}

} // namespace quarnel
