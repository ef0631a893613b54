/*
 * Fails the build unless AMP_VERSION_STRING is defined, then returns it.
 */
#include "port/Version.h"

#ifndef AMP_VERSION_STRING
#error "AMP_VERSION_STRING is set by the build"
#endif

const char* AmpVersionString() { return AMP_VERSION_STRING; }
