#pragma once

// Sine, cosine and arcsine from long double's four operations and square root alone. The C
// library's functions differ between platforms in their last bits (the x87's own instructions
// on the desktop, binary128 in the page); these give the same bits wherever +, −, ·, / and √
// round alike, within a few units of the last place. The true output's analysis takes its
// nodes, cut points and curves from them, so the page and the desktop compute it identically.

namespace fk {

// sin t and cos t for |t| ≤ 2^20 (reduced by π/2 in three parts, then Taylor's series).
void sinus_kosinus(long double t, long double& sinus, long double& kosinus);
long double sinus(long double t);
long double kosinus(long double t);

// arcsin y for |y| ≤ 1 (NaN beyond).
long double arkussinus(long double y);

// ln x for finite x > 0, and arsinh x = ln(x + √(x² + 1)) for finite x (the latter without
// care for small x, where it loses relative digits: the analysis uses it for where to cut).
long double logarithmus(long double x);
long double areasinus(long double x);

// The functions of a formula, the same way: full precision (a few units of the last place)
// for every argument, NaN or ±∞ where the function is not finite. The circular ones fall back
// to the C library beyond |t| = 2^20, where no formula a student writes goes.
long double sinus_formel(long double t);
long double kosinus_formel(long double t);
long double tangens(long double t);
long double arkuskosinus(long double y);
long double arkustangens(long double x);
long double exponential(long double x);
long double sinus_hyperbolicus(long double x);
long double kosinus_hyperbolicus(long double x);
long double tangens_hyperbolicus(long double x);
long double zehnerlogarithmus(long double x);
// x^y: integer exponents up to 64 by repeated multiplication (a negative base allowed), any
// other as e^(y·ln x) for x > 0; 0^y is 0 for y > 0, 1 for y = 0 and ∞ for y < 0.
long double potenz(long double x, long double y);

}  // namespace fk
