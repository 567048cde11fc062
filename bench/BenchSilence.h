#pragma once

// Sends standard output to /dev/null while it lives, so that a measured run's own
// progress lines neither cost terminal time nor mix with the BENCH lines.
class BenchSilence
{
public:
    BenchSilence();
    ~BenchSilence();
    BenchSilence(const BenchSilence &) = delete;
    BenchSilence &operator=(const BenchSilence &) = delete;

private:
    int saved = -1;
};
