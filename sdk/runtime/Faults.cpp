// Fault injection: points armed by tests, asked by the stand-ins' calls that may fail.
#include <cstdio>
#include <map>
#include <new>

#include "HostException.h"

#include "host/Memory.h"
#include "host/Testing.h"

namespace host {
namespace faults {

namespace {

// skip counts the hits passed over before the fault fires. times counts firings: -1 never runs
// out, and 0 stops the firing while hits are still counted.
struct Armed {
	Fault fault;
	int skip;
	int times;  // -1: no limit
};

struct Points {
	std::map<std::string, Armed> armed;
	std::map<std::string, int> hits;
};

Points& GetPoints()
{
	// Never destroyed: plug-in memory may still be freed while the process ends.
	static auto* points = [] {
		UncountedAllocations bookkeeping;
		return new Points();
	}();
	return *points;
}

// For iid 0x2A this gives "QueryInterface/0x0000002A". A call name too long for the buffer is cut
// short by snprintf.
std::string PointOf(const char* call, PMIID iid)
{
	char name[48];
	std::snprintf(name, sizeof name, "%s/0x%08X", call, static_cast<unsigned>(iid));
	return name;
}

}  // namespace

void Arm(const std::string& point, Fault fault, int skip, int times)
{
	UncountedAllocations bookkeeping;
	GetPoints().armed[point] = {fault, skip, times};
}

void Clear()
{
	GetPoints().armed.clear();
	GetPoints().hits.clear();
}

// Every call counts a hit, armed or not. Armed with skip 2 and times 1, hits 1 and 2 answer
// nothing, hit 3 fires, and hit 4 onward answers nothing.
std::optional<Fault> Hit(const std::string& point)
{
	Points& points = GetPoints();
	{
		// The hit map's new nodes are made uncounted, so asking a point does not change
		// LiveHostAllocations.
		UncountedAllocations bookkeeping;
		++points.hits[point];
	}
	auto found = points.armed.find(point);
	if (found == points.armed.end())
		return std::nullopt;
	Armed& armed = found->second;
	if (armed.skip > 0) {
		--armed.skip;
		return std::nullopt;
	}
	if (armed.times == 0)
		return std::nullopt;
	if (armed.times > 0)
		--armed.times;
	// The two throwing kinds never return. kNull and kError hand the fault back for the caller to
	// act on.
	switch (armed.fault.kind) {
	case Kind::kThrowBadAlloc:
		throw std::bad_alloc();
	case Kind::kThrowHostException:
		throw HostException(armed.fault.code);
	case Kind::kNull:
	case Kind::kError:
		break;
	}
	return armed.fault;
}

int HitCount(const std::string& point)
{
	auto found = GetPoints().hits.find(point);
	return found == GetPoints().hits.end() ? 0 : found->second;
}

std::map<std::string, int> HitCounts()
{
	return GetPoints().hits;
}

std::string QueryInterfacePoint(PMIID iid)
{
	return PointOf("QueryInterface", iid);
}

std::string QueryUtilsPoint(PMIID iid)
{
	return PointOf("QueryUtils", iid);
}

std::optional<ErrorCode> HitAsError(const std::string& point)
{
	std::optional<Fault> fault = Hit(point);
	if (!fault)
		return std::nullopt;
	// A kError fault answers its own code. A kNull fault answers kFailure.
	return fault->kind == Kind::kError ? fault->code : kFailure;
}

}  // namespace faults

}  // namespace host
