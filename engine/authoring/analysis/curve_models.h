#pragma once
// The sine, damped sine and exponential models, their parameters moved to
// another time origin, and the sine's normal form.
#include <span>

namespace lab {

double sine_model(std::span<const double> p, double x);         // A, ω, φ, c
double damped_sine_model(std::span<const double> p, double x);  // A, γ, ω, φ, c
double exponential_model(std::span<const double> p, double x);  // A, k, c

// The same curve with time counted from t0: f'(t − t0) = f(t).
void sine_from_origin(std::span<double> p, double t0);
void damped_sine_from_origin(std::span<double> p, double t0);
void exponential_from_origin(std::span<double> p, double t0);

// A positive ω and A, with φ in (−π, π].
void normalise_sine(std::span<double> p);
void normalise_damped_sine(std::span<double> p);

}  // namespace lab
