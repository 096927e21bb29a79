#pragma once

// Sine and cosine that differ from the library's in their last bits at most, and are several times faster.
// Map builds call them for every pixel.
double FastSin(double radians);
double FastCos(double radians);
