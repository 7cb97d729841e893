/*
 * Warps a phase of 0..1, seen as eight pairs of slots, through a lookup table. Setting a factor
 * rebuilds the table, which apply reads forwards and inverse searches backwards, so both follow
 * the same factor.
 */
#include "engine/SwingShaper.h"
#include <cmath>

SwingShaper::SwingShaper()
{
    // The field's initial 1.0 would make setFactor (1.0) return early and leave the table all
    // zero.
    currentFactor = 0.0;
    setFactor (1.0);
}

void SwingShaper::setFactor (double b) noexcept
{
    if (b == currentFactor || ! (b > 0.0 && b < 2.0))
        return;
    currentFactor = b;
    for (int i = 0; i < numPoints; ++i)
    {
        const double d = (double) i / 511.0 * 8.0;
        const double e = d - std::floor (d);
        const double f = 2.0 * e;
        const double base = 2.0 * std::floor (d);
        // With b = 1.5, f = 1.5 gives g = 1: the second slot starts half a slot late.
        const double g = f >= b ? 1.0 + (f - b) / (2.0 - b) : f / b;
        table[(size_t) i] = (base + g) / 16.0;
    }
}

double SwingShaper::apply (double x) const noexcept
{
    const double scaled = 511.0 * x;
    // Negated so that NaN also ends here, before the cast to int.
    if (! (scaled > 0.0))
        return table[0];
    const int i = (int) scaled;
    if (i >= numPoints - 1)
        return table[numPoints - 1];
    return table[(size_t) i] + (table[(size_t) i + 1] - table[(size_t) i]) * (scaled - i);
}

double SwingShaper::inverse (double y) const noexcept
{
    if (y <= table[0])
        return 0.0;
    if (y > table[numPoints - 1])
        return 2.0;
    int lo = 0, hi = numPoints - 1;   // table[lo] < y <= table[hi]
    while (hi - lo > 1)
    {
        const int mid = (lo + hi) / 2;
        if (table[(size_t) mid] < y) lo = mid; else hi = mid;
    }
    const double span = table[(size_t) hi] - table[(size_t) lo];
    const double t = span > 0.0 ? (y - table[(size_t) lo]) / span : 1.0;
    return ((double) lo + t) / 511.0;
}
