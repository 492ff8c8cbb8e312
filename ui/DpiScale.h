#pragma once
// The display scale of the drawing rules: sizes written n/f are n divided
// by the DPI factor f (96 / the screen's logical pixels per inch), cut to an
// integer.

// The DPI factor; 1.0 at 96 DPI.
double DpiFactor();

// trunc(n / DpiFactor()).
int DivideByDpi(double n);

// Tests and the start-up set it; a value of 0 or below restores 1.0.
void SetDpiFactor(double factor);
