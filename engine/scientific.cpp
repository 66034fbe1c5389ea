/*
 * Computes inverse hyperbolic functions, factorials, angle conversions and the scaling of random
 * integers, each as a pure function of its arguments.
 */
#include "engine/scientific.h"

#include <array>
#include <cmath>

namespace rpn {

namespace {
constexpr double kOneOver180 = 0.005555555555555556;
constexpr double kOneOver200 = 0.005;
constexpr double kRandomScale = 2.3283064370807974e-10;  // 1 / 4294967295
constexpr double kSeriesStart = 1.000000000190015;
constexpr double kSqrtTwoPi = 2.5066282746310005;
constexpr std::array<double, 6> kLanczos = {
    76.18009172947146,  -86.50532032941678,   24.01409824083091,
    -1.231739572450155, 0.001208650973866179, -5.395239384953e-06,
};

// The match is exact, so a text such as "deg" is taken as radians.
bool IsDegrees(TextView mode) { return mode == u"DEG"; }
bool IsGrads(TextView mode) { return mode == u"GRD"; }
}  // namespace

double ArcSinh(double x) { return std::log(x + std::sqrt(x * x + 1)); }
double ArcCosh(double x) { return std::log(x + std::sqrt(x * x - 1)); }
double ArcTanh(double x) { return std::log((x + 1) / (1 - x)) * 0.5; }

// With z = x + 1, the loop divides the six coefficients by z + 1 to z + 6; for x = 0 that is 2 to
// 7, with t = 6.5. Fractions are accepted too. At x = -1, z is 0 and the result is infinite.
double Factorial(double x) {
    const double z = x + 1;
    const double t = z + 5.5;
    const double a = (z + 0.5) * std::log(t) - t;
    double s = kSeriesStart;
    double y = z;
    for (double c : kLanczos) {
        y = y + 1;
        s = c / y + s;
    }
    return ((kSqrtTwoPi / z) * std::exp(a)) * s;
}

double ToRadians(TextView angleMode, double x) {
    if (IsDegrees(angleMode)) return (PiConstant * x) * kOneOver180;
    if (IsGrads(angleMode)) return (PiConstant * x) * kOneOver200;
    return x;
}

double FromRadians(TextView angleMode, double x) {
    if (IsDegrees(angleMode)) return (180 / PiConstant) * x;
    if (IsGrads(angleMode)) return (200 / PiConstant) * x;
    return x;
}

double RadiansToDegrees(double x) { return (180 / PiConstant) * x; }
double DegreesToRadians(double x) { return (x * PiConstant) * kOneOver180; }

// unsigned long may be wider than 32 bits; a larger u would give more than 1.
double RandomFraction(unsigned long u) { return static_cast<double>(u) * kRandomScale; }

}  // namespace rpn
