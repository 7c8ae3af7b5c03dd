// The plug-in's operator new and delete: every allocation of the module goes to the host's
// memory, so that the host and the companion may free what the module allocated, and the other
// way round.
#include <new>

#include "HostMemory.h"

void* operator new(std::size_t size)
{
	void* memory = HostAllocate(size);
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
	return HostAllocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
	return HostAllocate(size);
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
