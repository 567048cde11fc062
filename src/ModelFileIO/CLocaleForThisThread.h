#pragma once
#include <locale.h>

// The C locale for the calling thread while this object lives. Model files are text with
// decimal points; VTK's readers and writers and OpenMesh go through the C library, which
// follows the user's LC_NUMERIC (the windowing toolkit takes it from the environment), so
// under a decimal-comma locale they would write "0,5" and read "1.25" as 1.
class CLocaleForThisThread
{
public:
    CLocaleForThisThread();
    ~CLocaleForThisThread();
    CLocaleForThisThread(const CLocaleForThisThread &) = delete;
    CLocaleForThisThread &operator=(const CLocaleForThisThread &) = delete;

private:
    locale_t c;
    locale_t previous = static_cast<locale_t>(0);
};

// White space as isspace takes it in the C locale: space, tab, line feed, vertical tab,
// form feed and carriage return. Readers part words at it and pass over it in front of a
// number.
inline bool isCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}
