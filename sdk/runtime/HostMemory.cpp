// The host's memory. Every block of the host, of its plug-ins and of the programs standing in for
// the host comes from here and goes back here, so that either side may free what the other made.
// The register of the blocks given lets HostFree refuse, loudly, a block it never gave and a
// second free of one block: in the real host either would corrupt its memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>

#include "HostMemory.h"

#include "host/Memory.h"
#include "host/Testing.h"

namespace {

// The register's own storage comes straight from malloc: through operator new it would register
// itself.
template <typename T>
struct MallocAllocator {
	using value_type = T;

	MallocAllocator() = default;
	template <typename U>
	MallocAllocator(const MallocAllocator<U>&) {}

	T* allocate(std::size_t count)
	{
		if (void* memory = std::malloc(count * sizeof(T)))
			return static_cast<T*>(memory);
		throw std::bad_alloc();
	}
	void deallocate(T* memory, std::size_t) { std::free(memory); }

	template <typename U>
	bool operator==(const MallocAllocator<U>&) const { return true; }
	template <typename U>
	bool operator!=(const MallocAllocator<U>&) const { return false; }
};

// What host memory knows of each address it has given.
enum class Block : unsigned char {
	kFreed,
	kLive,
	kLiveUncounted,  // made in an UncountedAllocations scope: not in LiveHostAllocations
};

// Every address host memory has given, inverted, so that a leak checker that scans memory for
// pointers does not take the register for the owner of every live block.
using Register = std::unordered_map<std::uintptr_t, Block, std::hash<std::uintptr_t>,
	std::equal_to<std::uintptr_t>, MallocAllocator<std::pair<const std::uintptr_t, Block>>>;

struct Blocks {
	std::mutex lock;
	Register given;
	long long live = 0;
	long long violations = 0;
};

Blocks& GetBlocks()
{
	// Made on the first allocation, whenever that comes, and never destroyed: blocks are freed
	// until the process ends.
	alignas(Blocks) static unsigned char storage[sizeof(Blocks)];
	static Blocks* blocks = new (storage) Blocks();
	return *blocks;
}

thread_local int tUncountedScopes = 0;
// What the latest plug-in request asked for.
std::size_t gLastRequestedSize = 0;

std::uintptr_t KeyOf(const void* memory)
{
	return ~reinterpret_cast<std::uintptr_t>(memory);
}

void ReportViolation(Blocks& blocks, const void* memory, const char* what)
{
	++blocks.violations;
	std::fprintf(stderr, "host memory: block %p %s\n", memory, what);
	std::fflush(stderr);
}

}  // namespace

void* host::AllocateForHost(std::size_t size)
{
	void* memory = std::malloc(size == 0 ? 1 : size);
	if (memory == nullptr)
		return nullptr;
	const Block made = tUncountedScopes == 0 ? Block::kLive : Block::kLiveUncounted;
	Blocks& blocks = GetBlocks();
	std::lock_guard<std::mutex> hold(blocks.lock);
	try {
		Block& block = blocks.given[KeyOf(memory)];
		// A new address reads as freed. Only a block freed past host memory can come back from
		// malloc while still registered as live.
		if (block != Block::kFreed)
			ReportViolation(blocks, memory, "was given again while live: it was freed past host memory");
		if (block == Block::kLive)
			--blocks.live;
		block = made;
	} catch (const std::bad_alloc&) {
		std::free(memory);
		return nullptr;
	}
	if (made == Block::kLive)
		++blocks.live;
	return memory;
}

host::UncountedAllocations::UncountedAllocations()
{
	++tUncountedScopes;
}

host::UncountedAllocations::~UncountedAllocations()
{
	--tUncountedScopes;
}

void* HostAllocate(std::size_t size)
{
	gLastRequestedSize = size;
	// Host memory answers nil, never an exception, whatever kind of fault a test armed.
	try {
		if (host::faults::Hit("HostAllocate"))
			return nullptr;
	} catch (...) {
		return nullptr;
	}
	return host::AllocateForHost(size);
}

void HostFree(void* memory)
{
	if (memory == nullptr)
		return;
	Blocks& blocks = GetBlocks();
	{
		std::lock_guard<std::mutex> hold(blocks.lock);
		auto found = blocks.given.find(KeyOf(memory));
		if (found == blocks.given.end()) {
			ReportViolation(blocks, memory, "was never given by host memory: not freed");
			return;
		}
		if (found->second == Block::kFreed) {
			ReportViolation(blocks, memory,
				"was freed already (or comes from elsewhere, at an address freed before): not freed");
			return;
		}
		if (found->second == Block::kLive)
			--blocks.live;
		found->second = Block::kFreed;
	}
	std::free(memory);
}

long long host::LiveHostAllocations()
{
	Blocks& blocks = GetBlocks();
	std::lock_guard<std::mutex> hold(blocks.lock);
	return blocks.live;
}

long long host::HostMemoryViolations()
{
	Blocks& blocks = GetBlocks();
	std::lock_guard<std::mutex> hold(blocks.lock);
	return blocks.violations;
}

void host::ClearHostMemoryViolations()
{
	Blocks& blocks = GetBlocks();
	std::lock_guard<std::mutex> hold(blocks.lock);
	blocks.violations = 0;
}

std::size_t host::LastHostAllocationSize()
{
	return gLastRequestedSize;
}
