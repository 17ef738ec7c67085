// binary32 helpers whose results are fixed bit for bit: the trigonometric and square-root
// functions compute in double precision and round to binary32. Pure; any thread may call.
#pragma once

float floorFloat(float x);
// Halves round away from zero: floor(|x| + 0.5) with the sign of x.
float roundFloat(float x);
// False for zero, subnormals, infinities and NaN.
bool isNormalFloat(float x);
float sinFloat(float x);
float cosFloat(float x);
float atan2Float(float y, float x);
float sqrtFloat(float x);
// sqrt(x * x + y * y) without overflow or underflow on the way.
float hypotFloat(float x, float y);
