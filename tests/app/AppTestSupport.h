#pragma once
// Small helpers of the application tests.
#include <vtkDataArray.h>

#include <array>
#include <ostream>
#include <sstream>
#include <string>

namespace apptest
{
using Rgb = std::array<int, 3>;

// Captures one standard stream while it lives.
struct StreamCapture
{
    std::ostream &stream;
    std::ostringstream text;
    std::streambuf *saved;
    explicit StreamCapture(std::ostream &s) : stream(s), saved(s.rdbuf(text.rdbuf())) {}
    ~StreamCapture() { stream.rdbuf(saved); }
    bool has(const std::string &part) const { return text.str().find(part) != std::string::npos; }
};

// The first three components of a colour tuple.
inline Rgb tupleOf(vtkDataArray *colors, vtkIdType i)
{
    return {(int)colors->GetComponent(i, 0), (int)colors->GetComponent(i, 1), (int)colors->GetComponent(i, 2)};
}
} // namespace apptest
