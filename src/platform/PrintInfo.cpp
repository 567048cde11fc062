/*
 * Holds the one print info that every print operation shares, and writes any print info as a
 * single log line.
 */
#include "platform/PrintInfo.h"
#include "platform/SystemLog.h"

PrintInfo &PrintInfo::sharedPrintInfo()
{
    // Made on first use with the header's defaults, 72-point margins and centred both ways. Every
    // caller gets this same object.
    static PrintInfo shared;
    return shared;
}

std::string PrintInfo::description() const
{
    return SystemLog::format("{margins (top, left, bottom, right) = (%g, %g, %g, %g); centred horizontally %d, vertically %d}",
                             topMargin, leftMargin, bottomMargin, rightMargin, horizontallyCentered ? 1 : 0,
                             verticallyCentered ? 1 : 0);
}
