// What `parvohost --describe` shows: what the plug-in registered, and everything a script can
// use, by object type, as the resource definitions declare it.
#pragma once

#include <cstdio>

#include "HostSession.h"

namespace program {

void Describe(const host::HostSession& session, std::FILE* out);

}  // namespace program
