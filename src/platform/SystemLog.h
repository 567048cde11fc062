#pragma once
// The system log: one line per call, written to standard error. The format is
// printf's, with %@ standing for a string argument (std::string, QString or C text).
// Tests read the lines through a sink.
#include <QString>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class SystemLog
{
public:
    using Sink = std::function<void(const std::string &line)>;

    template <typename... Args>
    static void log(const char *format, const Args &...args)
    {
        write(format, text(args)...);
    }

    // Formats as log() does, without writing.
    template <typename... Args>
    static std::string format(const char *format, const Args &...args)
    {
        return formatted(format, text(args)...);
    }

    // Writes several lines at once, each as log() would write it; the text holds them
    // one after the other, each ended by a line break. Long runs of lines (one per
    // pattern polygon) cost one write instead of one each.
    static void logLines(const std::string &lines);

    // Every later line also goes to the sink (an empty sink removes it). Returns the
    // sink it replaced.
    static Sink setSink(Sink sink);

    // Records every line written while it lives; the previous sink is put back after.
    class Capture
    {
    public:
        Capture();
        ~Capture();
        std::vector<std::string> lines() const;
        bool contains(const std::string &line) const;

    private:
        struct Lines;
        Lines *recorded;
        Sink previous;
    };

private:
    // Strings are turned into std::string (alive until the line is written); other
    // arguments pass unchanged.
    static std::string text(const QString &s) { return s.toStdString(); }
    static const std::string &text(const std::string &s) { return s; }
    static const char *text(const char *s) { return s ? s : "(null)"; }
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    static T text(T value) { return value; }

    static const char *cText(const std::string &s) { return s.c_str(); }
    static const char *cText(const char *s) { return s; }
    template <typename T, typename = std::enable_if_t<std::is_arithmetic_v<T>>>
    static T cText(T value) { return value; }

    template <typename... Args>
    static void write(const char *format, const Args &...args)
    {
        writeLine(formatted(format, args...));
    }
    template <typename... Args>
    static std::string formatted(const char *format, const Args &...args)
    {
        return printfFormatted(stringFormat(format).c_str(), cText(args)...);
    }

    // The format with every %@ made %s.
    static std::string stringFormat(const char *format);
    static std::string printfFormatted(const char *format, ...);
    static void writeLine(const std::string &line);
};
