/*
 * The single definition of the Printable interface's virtual destructor.
 */
#include "platform/Printable.h"

Printable::~Printable() = default;
