#pragma once
// A natural cubic spline through at most 513 points (last index n <= 512).

#include <array>
#include <cstdint>

inline constexpr int32_t kGtSplineLastIndex = 512;

class cGTSpline {
public:
    cGTSpline() = default;
    // Copies the n + 1 points xs[0..n], ys[0..n]; n is capped at 512.
    cGTSpline(int32_t n, const double* xs, const double* ys);
    virtual ~cGTSpline() = default;

    void Assign(int32_t n, const double* xs, const double* ys);
    void Compute();
    double Evaluate(double x);

private:
    using Points = std::array<double, kGtSplineLastIndex + 1>;
    int32_t n_ = 0;
    Points x_{};
    Points y_{};
    Points b_{};
    Points c_{};
    Points d_{};
    int32_t computed_ = 0;
};
