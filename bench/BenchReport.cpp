/*
 * Prints one BENCH line per measured case and reads the optional size argument of a bench program.
 * benchNow reads a monotonic clock, so a phase is timed as the difference of two calls.
 * benchReport prints benchPeakMegabytes unless a peak is passed, and benchSizes filters the fixed
 * sizes through benchLargestSize.
 */
#include "BenchReport.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    // Any negative peakMb, such as the default -1, means the peak is read now.
    std::printf("BENCH case=%s n=%lld seconds=%.4f peak_mb=%.1f\n", caseName.c_str(), n, seconds,
                peakMb < 0 ? benchPeakMegabytes() : peakMb);
    std::fflush(stdout);
}

long long benchLargestSize(int argc, char **argv, long long fallback)
{
    if (argc < 2)
        return fallback;
    const char *text = argv[1];
    const char *end = text + std::strlen(text);
    long long largest = 0;
    const auto result = std::from_chars(text, end, largest);
    // The whole argument must be a number: "10k" stops at 'k' and is refused, "0" fails the lower
    // bound, and a value past long long fails with out-of-range.
    if (result.ec != std::errc() || result.ptr != end || largest < 1) {
        std::fprintf(stderr, "usage: %s [largest model size in faces, a whole number above 0]\n", argv[0]);
        std::exit(2);
    }
    return largest;
}

std::vector<long long> benchSizes(int argc, char **argv)
{
    const long long largest = benchLargestSize(argc, argv, 100000);
    std::vector<long long> sizes;
    // An argument of 20000 keeps {1000, 10000}; one of 500 leaves the list empty.
    for (long long n : {1000LL, 10000LL, 100000LL})
        if (n <= largest)
            sizes.push_back(n);
    return sizes;
}
