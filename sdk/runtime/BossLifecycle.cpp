// The making and freeing of bosses, and the registry of live bosses that reference accounting
// reads.
#include <algorithm>
#include <set>

#include "Internal.h"

#include "host/Memory.h"
#include "host/Testing.h"

namespace host {

namespace {

using Pairs = std::vector<std::pair<PMIID, ImplementationID>>;

// The class's own pairs, then each ancestor's pairs for the interfaces not served yet.
bool ResolvePairs(ClassID bossClass, Pairs& pairs)
{
	std::set<ClassID> visited;
	const ClassDescription* description = Session::Get().FindClass(bossClass);
	if (description == nil)
		return false;
	for (; description != nil && visited.insert(description->id).second;
		 description = Session::Get().FindClass(description->parent)) {
		for (const auto& pair : description->interfaces) {
			bool served = std::any_of(pairs.begin(), pairs.end(),
				[&](const auto& known) { return known.first == pair.first; });
			if (!served)
				pairs.push_back(pair);
		}
	}
	return true;
}

struct Plan {
	PMIID iid;
	CreateProc create;
	DestroyProc destroy;
};

// How to make each part; false when an implementation is not registered.
bool PlanParts(const Pairs& pairs, std::vector<Plan>& plans)
{
	for (const auto& pair : pairs) {
		const ImplementationRecord* record = Session::Get().FindImplementation(pair.second);
		if (record == nil || record->create == nil)
			return false;
		plans.push_back({pair.first, record->create, record->destroy});
	}
	return true;
}

// Makes every part; false when a create function answers nil.
bool MakeParts(Boss* boss, Boss::State& state, const std::vector<Plan>& plans)
{
	for (const Plan& plan : plans) {
		IPMUnknown* object = plan.create(boss);
		if (object == nil)
			return false;
		state.parts.push_back({plan.iid, object, plan.destroy});
	}
	return true;
}

void DestroyParts(Boss::State& state)
{
	while (!state.parts.empty()) {
		Boss::State::Part part = state.parts.back();
		state.parts.pop_back();
		if (part.destroy != nil)
			part.destroy(part.object);
	}
}

// The bosses left unheld while a FreeInReferenceOrder runs. Closes may nest: each reads on from
// where it started. The log exists only while one runs, so that it holds no host memory between
// requests.
int gWatchers = 0;
std::vector<uint64_t>* gUnheld = nil;

class UnheldWatch {
public:
	UnheldWatch()
	{
		if (gWatchers++ == 0)
			gUnheld = new std::vector<uint64_t>();
	}
	~UnheldWatch()
	{
		if (--gWatchers > 0)
			return;
		delete gUnheld;
		gUnheld = nil;
	}
	UnheldWatch(const UnheldWatch&) = delete;
	UnheldWatch& operator=(const UnheldWatch&) = delete;
};

std::vector<std::pair<ClassID, UID>>& OverReleaseLog()
{
	// The reference accounting's own record, kept out of the count of host memory's blocks.
	static auto* log = [] {
		UncountedAllocations bookkeeping;
		return new std::vector<std::pair<ClassID, UID>>();
	}();
	return *log;
}

}  // namespace

namespace internal {

std::map<uint64_t, Boss::State*>& LiveBosses()
{
	// Never destroyed: bosses may still be released while the process ends.
	static auto* live = new std::map<uint64_t, Boss::State*>();
	return *live;
}

Boss::State* StateOf(const Boss* boss)
{
	auto found = LiveBosses().find(boss->GetSerial());
	return found == LiveBosses().end() ? nil : found->second;
}

uint64_t NextSerial()
{
	static uint64_t serial = 0;
	return ++serial;
}

void CountOverRelease(const Boss::State& state)
{
	UncountedAllocations bookkeeping;
	OverReleaseLog().emplace_back(state.bossClass, state.uid);
}

const std::vector<std::pair<ClassID, UID>>& OverReleases()
{
	return OverReleaseLog();
}

Boss* MakeBoss(ClassID bossClass, Database* db, UID uid)
{
	Pairs pairs;
	std::vector<Plan> plans;
	if (!ResolvePairs(bossClass, pairs) || !PlanParts(pairs, plans))
		return nil;
	auto owned = std::make_unique<Boss::State>();
	Boss::State& state = *owned;
	state.bossClass = bossClass;
	state.database = db;
	state.uid = uid;
	Boss* boss = new Boss(std::move(owned));
	bool made = false;
	try {
		made = MakeParts(boss, state, plans);
	} catch (...) {
		FreeBoss(boss);
		throw;
	}
	if (!made) {
		FreeBoss(boss);
		return nil;
	}
	if (db != nil)
		state.refs = 0;
	return boss;
}

void FreeBoss(Boss* boss)
{
	Boss::State& state = *StateOf(boss);
	state.dying = true;
	DestroyParts(state);
	delete boss;
}

void NoteUnheld(uint64_t serial)
{
	if (gWatchers > 0)
		gUnheld->push_back(serial);
}

void FreeInReferenceOrder(const std::vector<uint64_t>& serials)
{
	auto& live = LiveBosses();
	auto alive = [&](uint64_t serial) { return live.find(serial) != live.end(); };
	auto unheld = [&](uint64_t serial) {
		auto found = live.find(serial);
		return found != live.end() && found->second->refs == 0;
	};
	std::set<uint64_t> pending(serials.begin(), serials.end());
	std::set<uint64_t> ready;  // pending bosses that were unheld when last seen
	for (uint64_t serial : pending) {
		if (unheld(serial))
			ready.insert(serial);
	}
	// Freeing one boss gives back what it held: the log tells which bosses that left unheld, so
	// that no pass over every pending boss is needed after each free.
	const UnheldWatch watch;
	size_t seen = gUnheld->size();
	while (!pending.empty()) {
		for (; seen < gUnheld->size(); ++seen) {
			if (pending.count((*gUnheld)[seen]) != 0)
				ready.insert((*gUnheld)[seen]);
		}
		uint64_t chosen = 0;
		while (chosen == 0 && !ready.empty()) {
			const uint64_t serial = *ready.begin();
			ready.erase(ready.begin());
			if (unheld(serial))
				chosen = serial;
		}
		while (chosen == 0 && !pending.empty()) {
			const uint64_t newest = *pending.rbegin();
			if (alive(newest))
				chosen = newest;
			else
				pending.erase(newest);
		}
		if (chosen == 0)
			break;
		pending.erase(chosen);
		FreeBoss(live[chosen]->self);
	}
}

}  // namespace internal

long long OverReleaseCount()
{
	return static_cast<long long>(internal::OverReleases().size());
}

}  // namespace host
