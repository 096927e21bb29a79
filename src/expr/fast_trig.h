#pragma once

// Sine and cosine within 3 ulp of the exact result, some eight times faster than the library's.
// Map builds call them for every pixel.
double FastSin(double radians);
double FastCos(double radians);
