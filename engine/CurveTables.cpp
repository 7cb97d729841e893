/*
 * Tabulates three square-law curves: swing maps -1..1 onto 0..1, shift flips the sign, humanize
 * squares 0..1.
 */
#include "engine/CurveTables.h"

CurveTables::CurveTables()
    : swingTable ([] (double x) { return (x * std::abs (x) + 1.0) / 2.0; }, -1.0, 1.0, 128),
      shiftTable ([] (float x) { return -x * std::abs (x); }, -1.0f, 1.0f, 128),
      humanizeTable ([] (double x) { return x * x; }, 0.0, 1.0, 128)
{
}
