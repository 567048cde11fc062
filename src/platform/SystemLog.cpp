/*
 * Formats log lines and writes them. Every %@ becomes %s, then vsnprintf fills a buffer whose size
 * a first measuring pass found. Each line goes to standard error and then to the sink, both under
 * one mutex, so lines from different threads never interleave and the sink cannot change during a
 * write. Capture installs a sink that collects lines, and puts the previous one back when it ends.
 */
#include "platform/SystemLog.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
std::mutex &logMutex()
{
    static std::mutex mutex;
    return mutex;
}
SystemLog::Sink &currentSink()
{
    static SystemLog::Sink sink;
    return sink;
}
} // namespace

std::string SystemLog::stringFormat(const char *format)
{
    std::string out;
    for (const char *c = format ? format : ""; *c; ++c) {
        // %% is copied as a pair so that its second % cannot start a %@: "%%@" stays literal and
        // prints as "%@".
        if (c[0] == '%' && c[1] == '%') {
            out += "%%";
            ++c;
        } else if (c[0] == '%' && c[1] == '@') {
            out += "%s";
            ++c;
        } else {
            out += *c;
        }
    }
    return out;
}

std::string SystemLog::printfFormatted(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring call uses up args, so the second pass needs its own copy.
    va_copy(again, args);
    int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    // A size of zero (empty output) or a negative one (a formatting error) leaves the line empty.
    if (size > 0) {
        std::vector<char> buffer(static_cast<size_t>(size) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, again);
        out.assign(buffer.data(), static_cast<size_t>(size));
    }
    va_end(again);
    return out;
}

void SystemLog::writeLine(const std::string &line)
{
    std::lock_guard<std::mutex> lock(logMutex());
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // The sink runs with the mutex held, so it must not log itself.
    if (currentSink())
        currentSink()(line);
}

void SystemLog::logLines(const std::string &lines)
{
    if (lines.empty())
        return;
    std::lock_guard<std::mutex> lock(logMutex());
    std::fwrite(lines.data(), 1, lines.size(), stderr);
    // A last line without its line break still ends one.
    if (lines.back() != '\n')
        std::fputc('\n', stderr);
    std::fflush(stderr);
    if (!currentSink())
        return;
    size_t start = 0;
    while (start < lines.size()) {
        // "a\nb\n" gives "a" and "b". After the last break, start equals the size, so no empty
        // line follows. "a\n\nb" does give an empty middle line.
        size_t end = lines.find('\n', start);
        if (end == std::string::npos)
            end = lines.size();
        currentSink()(lines.substr(start, end - start));
        start = end + 1;
    }
}

SystemLog::Sink SystemLog::setSink(Sink sink)
{
    std::lock_guard<std::mutex> lock(logMutex());
    // The replaced sink is handed back so that a caller such as Capture can reinstall it.
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

struct SystemLog::Capture::Lines
{
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

SystemLog::Capture::Capture() : recorded(new Lines)
{
    Lines *target = recorded;
    // The lambda keeps a raw pointer to the lines. It stays valid because the destructor swaps
    // this sink out before deleting them.
    previous = setSink([target](const std::string &line) {
        std::lock_guard<std::mutex> lock(target->mutex);
        target->lines.push_back(line);
    });
}

SystemLog::Capture::~Capture()
{
    setSink(std::move(previous));
    delete recorded;
}

std::vector<std::string> SystemLog::Capture::lines() const
{
    std::lock_guard<std::mutex> lock(recorded->mutex);
    return recorded->lines;
}

bool SystemLog::Capture::contains(const std::string &line) const
{
    auto all = lines();
    return std::find(all.begin(), all.end(), line) != all.end();
}
