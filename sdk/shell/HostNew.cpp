// The operators new and delete of a binary that shares the host's memory, so that the host and
// the companion may free what the module allocated, and the other way round. This file is part of
// the plug-in shell; built with PARVO_HOST_SIDE it gives the host's own binaries (its run-time
// library and its programs) the same operators. Each Windows binary links its own operators, so
// each carries them; on Linux a program's operators serve its shared libraries too.
#include <new>

#include "HostMemory.h"

#ifdef PARVO_HOST_SIDE
#include "host/Memory.h"
#endif

namespace {

void* Allocate(std::size_t size)
{
#ifdef PARVO_HOST_SIDE
	return host::AllocateForHost(size);
#else
	return HostAllocate(size);
#endif
}

}  // namespace

void* operator new(std::size_t size)
{
	void* memory = Allocate(size);
	if (memory == nullptr)
		throw std::bad_alloc();
	return memory;
}

void* operator new[](std::size_t size)
{
	return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
	return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
	return Allocate(size);
}

void operator delete(void* memory) noexcept
{
	HostFree(memory);
}

void operator delete[](void* memory) noexcept
{
	HostFree(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
	HostFree(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
	HostFree(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
	HostFree(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
	HostFree(memory);
}
