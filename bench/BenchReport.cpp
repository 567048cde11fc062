#include "BenchReport.h"

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

double benchPeakMegabytes()
{
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // ru_maxrss is in kB on Linux
}

double benchNow()
{
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

void benchReport(const std::string &caseName, long long n, double seconds)
{
    std::printf("BENCH case=%s n=%lld seconds=%.4f peak_mb=%.1f\n", caseName.c_str(), n, seconds,
                benchPeakMegabytes());
    std::fflush(stdout);
}
