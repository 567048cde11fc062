#pragma once
#include <string>

// One line per measured case, so that runs compare line by line:
//   BENCH case=<name> n=<faces> seconds=<s> peak_mb=<MB>
void benchReport(const std::string &caseName, long long n, double seconds);

// Peak resident set size of this process so far, in MB.
double benchPeakMegabytes();

// Wall-clock seconds since an arbitrary start.
double benchNow();
