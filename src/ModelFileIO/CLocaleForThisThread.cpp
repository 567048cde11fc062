/*
 * Switches the calling thread to a new C locale while this object lives, then restores the
 * previous locale.
 */
#include "ModelFileIO/CLocaleForThisThread.h"

CLocaleForThisThread::CLocaleForThisThread() : c(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0)))
{
    if (c)
        previous = uselocale(c);
}

CLocaleForThisThread::~CLocaleForThisThread()
{
    if (!c)
        return;
    uselocale(previous);
    freelocale(c);
}
