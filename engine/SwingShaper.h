#pragma once

#include <array>

// Bends a block clock's phase so that within each pair of slots the first is
// stretched to `factor` slot lengths and the second squeezed into 2 - factor:
// a factor above 1 delays every second step. The table is piecewise linear
// and increasing, so it can also be inverted.
class SwingShaper
{
public:
    static constexpr int numPoints = 512;

    SwingShaper();

    void setFactor (double newFactor) noexcept;
    double factor() const noexcept { return currentFactor; }

    double apply (double x) const noexcept;
    // Smallest x in 0..1 with apply (x) >= y, to within rounding; above 1 when y > 1.
    double inverse (double y) const noexcept;

private:
    std::array<double, numPoints> table {};
    double currentFactor = 1.0;
};
