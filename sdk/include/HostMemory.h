// The host's memory: every object of the host and of its plug-ins is allocated here, so that
// either side may free what the other allocated. A plug-in's operator new and delete forward to
// these (the plug-in shell defines them).
#pragma once

#include <cstddef>

// Answers nil when no memory can be had.
void* HostAllocate(std::size_t size);
// Frees a block that HostAllocate gave; nil is ignored. A block it did not give, or one freed
// already, is refused and left alone.
void HostFree(void* memory);
