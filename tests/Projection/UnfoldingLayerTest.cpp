#include <gtest/gtest.h>

// Placeholder until the unfolding layer has tests of its own.
TEST(UnfoldingLayer, Builds) { SUCCEED(); }
