#pragma once
// The mathematics behind the function keys. Every function is evaluated step by
// step in the order written, so that results match to the last bit; none checks
// its domain: not-a-number and infinities flow on to the display's error tests.

#include "engine/text.h"

namespace rpn {

// The double nearest to 3.1415926535 (ten decimals), 8.98e-11 short of pi. The
// pi key and every angle conversion use this value.
inline constexpr double PiConstant = 3.1415926535;

double ArcSinh(double x);
double ArcCosh(double x);
double ArcTanh(double x);

// Gamma(x + 1) by a six-term Lanczos series.
double Factorial(double x);

// Angle conversions for an angle-mode text; texts other than "DEG" and "GRD"
// mean radians.
double ToRadians(TextView angleMode, double x);
double FromRadians(TextView angleMode, double x);

double RadiansToDegrees(double x);  // the ->DEG key, whatever the angle mode
double DegreesToRadians(double x);  // the ->RAD key

// Scales a uniform 32-bit integer to 0..1 inclusive.
double RandomFraction(unsigned long u);

}  // namespace rpn
