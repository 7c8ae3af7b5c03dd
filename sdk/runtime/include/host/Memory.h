// The host's own side of its memory. Not part of the SDK: plug-in code never includes it.
#pragma once

#include <cstddef>

namespace host {

// A block of host memory for the host itself (the run-time library, the stand-ins and the
// programs, whose operators new come here), or nil when none can be had; HostFree frees it. Not a
// plug-in's request: the "HostAllocate" fault point leaves it alone, so that a test's fault
// reaches the module and not the host's own bookkeeping.
void* AllocateForHost(std::size_t size);

// While one lives, what this thread allocates is kept out of LiveHostAllocations, also when it is
// freed: for the test support's own bookkeeping (the call log, the fault points), which grows with
// the calls a test makes and is no block of the host's or the module's.
class UncountedAllocations {
public:
	UncountedAllocations();
	~UncountedAllocations();
	UncountedAllocations(const UncountedAllocations&) = delete;
	UncountedAllocations& operator=(const UncountedAllocations&) = delete;
};

}  // namespace host
