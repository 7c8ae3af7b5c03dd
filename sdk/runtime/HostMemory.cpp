// The host's memory. The run time itself allocates with the ordinary operators; only what
// plug-ins allocate comes here, counted so that tests can see every allocation given back.
#include <new>

#include "HostMemory.h"

#include "host/Testing.h"

namespace {

long long gLiveAllocations = 0;
std::size_t gLastRequestedSize = 0;

}  // namespace

void* HostAllocate(std::size_t size)
{
	gLastRequestedSize = size;
	if (host::faults::Hit("HostAllocate"))
		return nullptr;
	void* memory = ::operator new(size, std::nothrow);
	if (memory != nullptr)
		++gLiveAllocations;
	return memory;
}

void HostFree(void* memory)
{
	if (memory == nullptr)
		return;
	--gLiveAllocations;
	::operator delete(memory);
}

long long host::LiveHostAllocations()
{
	return gLiveAllocations;
}

std::size_t host::LastHostAllocationSize()
{
	return gLastRequestedSize;
}
