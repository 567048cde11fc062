// Lines written through TextLine hold exactly what the stream, or printf, writes itself.
#include "Projection/TextLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Rounding ties (1/128 has its seventh decimal exactly halfway), large and tiny values,
// both zeros and the values that are no number.
const std::vector<double> kValues = {0.0, -0.0, 1.0 / 128, -3.0 / 128, 0.5, 2.5, 0.1, 1e-5, 1.5e-5, 123456.5,
                                     999999.5, 1234567.0, 2147483647.0, 1e16, 1e22, 1e300, -1e-300, 4.9e-324,
                                     std::nan(""), -std::numeric_limits<double>::infinity(), 0.33333333333333331};

// Writes one line through a TextLine on a fresh string stream that copies like's flags, precision
// and fill; the inner block ends the TextLine before str() is read, so the result holds everything
// it writes up to its end.
std::string viaTextLine(std::ostream &like, double value, long long whole)
{
    std::ostringstream out;
    out.copyfmt(like);
    {
        TextLine line(out);
        line << "x = " << value << ", " << whole << '\n';
    }
    return out.str();
}

// The same line written straight to a stream formatted alike; each case demands byte-equal output
// from the two helpers.
std::string viaStream(std::ostream &like, double value, long long whole)
{
    std::ostringstream out;
    out.copyfmt(like);
    out << "x = " << value << ", " << whole << '\n';
    return out.str();
}

} // namespace

TEST(TextLine, NumbersAreWrittenAsTheStreamWritesThemInAnyFormat)
{
    std::ostringstream plain, scientific, showing;
    // Each value is compared under three formats: the default, scientific with three digits, and
    // showpos with ten, always followed by the whole number -42.
    scientific << std::scientific << std::setprecision(3);
    showing << std::showpos << std::setprecision(10);
    for (std::ostream *format : {(std::ostream *)&plain, (std::ostream *)&scientific, (std::ostream *)&showing})
        for (double v : kValues) {
            SCOPED_TRACE(v);
            EXPECT_EQ(viaTextLine(*format, v, -42), viaStream(*format, v, -42));
        }
}

TEST(TextLine, FixedIsPrintfsPercentF)
{
    for (double v : kValues) {
        // 400 bytes hold the widest %f output here: 1e300 prints 301 digits plus ".000000", about
        // 308 characters, then "|7".
        char expected[400];
        std::snprintf(expected, sizeof expected, "%f|%d", v, 7);
        std::ostringstream out;
        {
            TextLine line(out);
            // fixed(v) must write v as printf's %f does, six decimals and no exponent, and the
            // chained '|' and 7 follow as the stream writes them.
            line.fixed(v) << '|' << 7;
        }
        EXPECT_EQ(out.str(), expected) << v;
    }
}
