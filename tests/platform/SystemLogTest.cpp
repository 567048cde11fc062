/*
 * Checks that SystemLog expands %@ for std::string, QString and C strings alongside printf
 * conversions, and that it splits text written at once into separate lines. It also checks that a
 * Capture collects lines from any thread while it lives, and that a sink set with setSink gets
 * lines only after the capture is gone.
 */
#include "platform/SystemLog.h"

#include <QString>

#include <gtest/gtest.h>

#include <thread>

TEST(SystemLog, FormatsStringsAndPrintfArguments)
{
    SystemLog::Capture capture;
    // The %@ and %d conversions take their arguments in order, whatever the type of each %@
    // argument.
    SystemLog::log(" %@ %@ %d %d %d %@ %d", std::string("0.2 0.3 0.4 1.0"), QString("10"), 1, 0, 1, "10", 0);
    SystemLog::log("Size of the polydata part : %llu", 42ULL);
    SystemLog::log("Decimater parameter : %f, %d, %d, %d", 0.9, 15, 0, 0);
    // %% gives a literal percent sign, as in printf.
    SystemLog::log("100%% of %@", std::string("parts"));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{" 0.2 0.3 0.4 1.0 10 1 0 1 10 0",
                                                         "Size of the polydata part : 42",
                                                         "Decimater parameter : 0.900000, 15, 0, 0", "100% of parts"}));
}

// Several lines written at once reach the sink one by one, as separate log calls would;
// a last line without its line break counts, an empty text writes nothing.
TEST(SystemLog, LinesWrittenAtOnceAreLinesOfTheirOwn)
{
    SystemLog::Capture capture;
    SystemLog::logLines("12\n\n7\n");
    SystemLog::logLines("");
    SystemLog::logLines("8\n9");
    // "12\n\n7\n" gives three lines, keeping the empty middle one and adding none after the final
    // break. "" gives no lines, and "8\n9" gives two.
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"12", "", "7", "8", "9"}));
}

TEST(SystemLog, CaptureSeesLinesOfOtherThreadsAndStopsWhenGone)
{
    std::vector<std::string> outer;
    SystemLog::setSink([&outer](const std::string &line) { outer.push_back(line); });
    {
        SystemLog::Capture capture;
        // The thread is joined before the check, so its line has been logged by the time contains
        // is asked.
        std::thread worker([] { SystemLog::log("from the background %d", 7); });
        worker.join();
        EXPECT_TRUE(capture.contains("from the background 7"));
    }
    SystemLog::log("after");
    SystemLog::setSink({});
    // The sink saw only "after": the background line, logged while the capture lived, never
    // reached it.
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
}
