#pragma once
// One option of the command-line-style decimation driver: a value, whether a value
// was given, and whether the option is switched on.
#include <ostream>

template <typename T>
class CmdOption
{
public:
    // Without a value: T's default, not given, not enabled.
    CmdOption() : option_value(), value_given(false), option_enabled(false) {}
    // With a value: given, still not enabled.
    explicit CmdOption(const T &value) : option_value(value), value_given(true), option_enabled(false) {}

    // Switches the option on and leaves its value alone.
    void enable() { option_enabled = true; }

    // Assigning a value gives it and switches the option on.
    CmdOption &operator=(const T &value)
    {
        option_value = value;
        value_given = true;
        option_enabled = true;
        return *this;
    }

    bool is_enabled() const { return option_enabled; }
    bool is_valid() const { return value_given; }
    bool has_value() const { return value_given; }

    operator T() const { return option_value; }

private:
    T option_value;
    bool value_given;
    bool option_enabled;
};

inline std::ostream &operator<<(std::ostream &out, const CmdOption<float> &option)
{
    return out << static_cast<float>(option);
}
