// The log of calls made to the stand-ins, read by tests.
#include "host/Memory.h"
#include "host/Testing.h"

namespace host {
namespace calllog {

namespace {

// Made once without being counted as host memory and never destroyed, so entries last until the
// process ends.
std::vector<std::string>& Log()
{
	static auto* log = [] {
		UncountedAllocations bookkeeping;
		return new std::vector<std::string>();
	}();
	return *log;
}

}  // namespace

void Record(const std::string& call)
{
	// Appending can grow the vector's storage, so the push also runs uncounted.
	UncountedAllocations bookkeeping;
	Log().push_back(call);
}

std::string ContextText(const RequestContext& context)
{
	return "RequestContext(" + std::to_string(context.GetVersion()) + ", " +
		std::to_string(context.IsLocaleIndependent()) + ")";
}

const std::vector<std::string>& Entries()
{
	return Log();
}

std::vector<std::string> EntriesStartingWith(const std::string& prefix)
{
	std::vector<std::string> matching;
	for (const std::string& entry : Log()) {
		// An entry shorter than prefix never matches; an empty prefix matches every entry.
		if (entry.compare(0, prefix.size(), prefix) == 0)
			matching.push_back(entry);
	}
	return matching;
}

void Clear()
{
	Log().clear();
}

}  // namespace calllog
}  // namespace host
