// What the run-time stand-ins offer tests: reference accounting, fault injection, a log of the
// calls made to the stand-ins, and the count of host memory's blocks. Not part of the SDK.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "PMTypes.h"
#include "RequestContext.h"

namespace host {

// Reference accounting: a snapshot of every live boss's reference count, compared with the
// state when Balanced() is asked. Balanced when every boss of the snapshot is still alive with
// the same count, no boss made since is still alive, and no reference was released that was not
// taken. The utilities boss, made on first use, is the session's: it counts as made since only
// while a reference beyond the session's own is held.
class RefAudit {
public:
	RefAudit();
	bool Balanced() const;
	// What differs, one line a boss (class, UID, counts), for a test's failure message.
	std::string Report() const;

private:
	struct Entry { uint32 bossClass; uint32 uid; int32 refs; };
	std::map<unsigned long long, Entry> fBefore;  // by boss serial
	long long fOverReleasesBefore;
};

// Releases of a boss whose count was already 0, since the session began.
long long OverReleaseCount();

// Fault injection: a stand-in call that may fail asks Hit at its start, under its point name
// ("Interface::Method"; see each stand-in's list). An armed fault makes it answer null, answer
// an error code, or throw.
namespace faults {

enum class Kind { kNull, kError, kThrowBadAlloc, kThrowHostException };

struct Fault {
	Kind kind = Kind::kNull;
	ErrorCode code = kFailure;  // the code to answer, or the HostException's code
};

// Arms point: the first `skip` hits pass, then `times` hits fail (-1: every later hit).
void Arm(const std::string& point, Fault fault, int skip = 0, int times = -1);
inline void NullAt(const std::string& point, int skip = 0, int times = -1) { Arm(point, {Kind::kNull, 0}, skip, times); }
inline void ErrorAt(const std::string& point, ErrorCode code, int skip = 0, int times = -1) { Arm(point, {Kind::kError, code}, skip, times); }
inline void ThrowAt(const std::string& point, Kind kind = Kind::kThrowBadAlloc, int skip = 0, int times = -1) { Arm(point, {kind, 1}, skip, times); }
void Clear();

// Asked by a stand-in at a point: throws for the throwing kinds; answers the fault to act on
// (null or error), or nothing.
std::optional<Fault> Hit(const std::string& point);
// Hit, for a call that answers an error code: the armed code, or kFailure for an armed null
// (whose code 0 would read as success); nothing when no fault is armed.
std::optional<ErrorCode> HitAsError(const std::string& point);
// How often point was asked since the last Clear.
int HitCount(const std::string& point);
// Every point asked since the last Clear, with how often.
std::map<std::string, int> HitCounts();

// Point names of the generic calls.
std::string QueryInterfacePoint(PMIID iid);  // "QueryInterface/0x..." (null: the boss lacks it)
std::string QueryUtilsPoint(PMIID iid);      // "QueryUtils/0x..."

}  // namespace faults

// The calls made to the stand-ins, in order, as "Interface::Method(arguments)", the arguments
// recorded in the order they are given. Each stand-in says what it records (the host's
// implementations in HostSession.h, the companion's in Companion.h); the host run time records
//   PMString::IsEqual("<other>", <case-sensitive>, <normalize>)
//   TextAttrScriptUtility::TextAttrScriptUtility(<script's UID>, <context>, <second object's UID or nil>)
//   TextAttrScriptUtility::AddAttribute(0x<attribute's class>, <database>)    once queued
//   TextAttrScriptUtility::ApplyScriptCmd(<attributes queued>)
//   CmdUtils::ProcessCommand
// where a script object stands as its UID (0 for one that is no persistent object), a request
// context as ContextText writes it, and a database as its name in quotes, or nil.
namespace calllog {
void Record(const std::string& call);
// A request context as the entries write it: "RequestContext(<version>, <locale-independent>)".
std::string ContextText(const RequestContext& context);
const std::vector<std::string>& Entries();
// The entries that begin with prefix.
std::vector<std::string> EntriesStartingWith(const std::string& prefix);
void Clear();
}  // namespace calllog

// Blocks of host memory given and not yet freed, by any side (the module, the run time, the
// stand-ins, the program).
long long LiveHostAllocations();
// The size the latest HostAllocate call asked for, also when a fault refused it.
std::size_t LastHostAllocationSize();
// Frees that host memory refused since the last clear: of a block it never gave, or of one freed
// already. HostFree reports each on stderr; the tests' main fails the test that made one.
long long HostMemoryViolations();
void ClearHostMemoryViolations();

}  // namespace host
