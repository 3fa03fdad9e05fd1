/*
 * Fits a curve with continuous slope and curvature through a set of points and evaluates it at any
 * x. Assign stores the points and marks the coefficients stale; Evaluate computes them on first
 * need, so calling Compute beforehand is optional. The x values must rise strictly, since their
 * differences are divisors.
 */
#include "gfx/toolkit/GTSpline.h"

#include <algorithm>

cGTSpline::cGTSpline(int32_t n, const double* xs, const double* ys)
{
    Assign(n, xs, ys);
}

void cGTSpline::Assign(int32_t n, const double* xs, const double* ys)
{
    // n is the last index, not a count, so even n = 0 reads one point from each array.
    n_ = std::clamp(n, 0, kGtSplineLastIndex);
    std::copy(xs, xs + n_ + 1, x_.begin());
    std::copy(ys, ys + n_ + 1, y_.begin());
    computed_ = 0;
}

void cGTSpline::Compute()
{
    const int32_t n = n_;
    b_.fill(0.0);
    c_.fill(0.0);
    d_.fill(0.0);
    computed_ = 1;
    if (n < 1) {
        return;
    }
    Points h{};
    for (int32_t i = 0; i < n; ++i) {
        h[static_cast<size_t>(i)] = x_[static_cast<size_t>(i + 1)] - x_[static_cast<size_t>(i)];
    }
    // Tridiagonal system for c_1 .. c_(n-1), natural ends c_0 = c_n = 0:
    // forward elimination into diag and rhs, then back substitution.
    Points diag{};
    Points rhs{};
    for (int32_t i = 1; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        diag[k] = 2.0 * (h[k - 1] + h[k]);
        rhs[k] = 3.0 * ((y_[k + 1] - y_[k]) / h[k] - (y_[k] - y_[k - 1]) / h[k - 1]);
        if (i > 1) {
            const double factor = h[k - 1] / diag[k - 1];
            diag[k] -= factor * h[k - 1];
            rhs[k] -= factor * rhs[k - 1];
        }
    }
    // For points (0,0), (1,1), (2,0), diag is 4 and rhs is -6, so c_1 = -1.5, b_0 = 1.5 and d_0 =
    // -0.5.
    for (int32_t i = n - 1; i >= 1; --i) {
        const auto k = static_cast<size_t>(i);
        c_[k] = (rhs[k] - h[k] * c_[k + 1]) / diag[k];
    }
    for (int32_t i = 0; i < n; ++i) {
        const auto k = static_cast<size_t>(i);
        b_[k] = (y_[k + 1] - y_[k]) / h[k] - (2.0 * c_[k] + c_[k + 1]) * h[k] / 3.0;
        d_[k] = (c_[k + 1] - c_[k]) / (3.0 * h[k]);
    }
}

double cGTSpline::Evaluate(double x)
{
    if (computed_ == 0) {
        Compute();
    }
    if (n_ < 1) {
        return y_[0];
    }
    // An x outside the points continues the first or last cubic.
    int32_t k = n_ - 1;
    if (n_ >= 2) {
        for (int32_t i = 1; i <= n_ - 1; ++i) {
            if (x < x_[static_cast<size_t>(i)]) {
                k = i - 1;
                break;
            }
        }
    }
    const auto s = static_cast<size_t>(k);
    const double t = x - x_[s];
    return ((d_[s] * t + c_[s]) * t + b_[s]) * t + y_[s];
}
