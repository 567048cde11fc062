/*
 * Defines the delegate's virtual destructor out of line.
 */
#include "platform/ApplicationDelegate.h"

ApplicationDelegate::~ApplicationDelegate() = default;
