#pragma once
#include <string>
#include <vector>

// One line per measured case, so that runs compare line by line:
//   BENCH case=<name> n=<faces> seconds=<s> peak_mb=<MB>
// peakMb is the peak memory to print; left out, the process's peak so far.
void benchReport(const std::string &caseName, long long n, double seconds, double peakMb = -1.0);

// The model sizes of a run, about 1k, 10k and 100k faces, up to the size given as the
// program's optional first argument (for a quick run).
std::vector<long long> benchSizes(int argc, char **argv);
// The largest model size of a run, in faces: the program's optional first argument, or
// the fallback without one. An argument that is not a positive whole number ends the
// program with a usage line.
long long benchLargestSize(int argc, char **argv, long long fallback);

// Peak resident set size of this process so far, in MB.
double benchPeakMegabytes();

// Wall-clock seconds since an arbitrary start.
double benchNow();
