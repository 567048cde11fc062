#include "BenchReport.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

void benchReport(const std::string &caseName, long long n, double seconds, double peakMb)
{
    std::printf("BENCH case=%s n=%lld seconds=%.4f peak_mb=%.1f\n", caseName.c_str(), n, seconds,
                peakMb < 0 ? benchPeakMegabytes() : peakMb);
    std::fflush(stdout);
}

std::vector<long long> benchSizes(int argc, char **argv)
{
    const long long largest = argc > 1 ? std::atoll(argv[1]) : 100000;
    std::vector<long long> sizes;
    for (long long n : {1000LL, 10000LL, 100000LL})
        if (n <= largest)
            sizes.push_back(n);
    return sizes;
}
