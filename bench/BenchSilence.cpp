/*
 * Swaps standard output for /dev/null while alive, flushing first and restoring the saved
 * descriptor afterwards.
 */
#include "BenchSilence.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

BenchSilence::BenchSilence()
{
    std::fflush(stdout);
    saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
}

BenchSilence::~BenchSilence()
{
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
}
