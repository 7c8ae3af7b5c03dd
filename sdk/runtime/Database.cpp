// Database: a host object database, keeping persistent bosses by UID.
#include "Internal.h"

#include "host/Testing.h"

namespace host {

// Each UID maps to its boss's serial, not to the boss. FindBoss checks that serial against the
// live registry, so a boss freed elsewhere reads as absent rather than as a stale pointer.
struct Database::State {
	std::string name;
	std::map<UID, uint64_t> objects;  // UID -> boss serial
	uint32 nextUID = 1;
};

Database::Database(std::string name) : fState(std::make_unique<State>())
{
	fState->name = std::move(name);
}

// The map is emptied before the bosses go, so a FindBoss or DeleteObject on this database while
// they are freed finds no entry.
Database::~Database()
{
	std::vector<uint64_t> serials;
	for (const auto& entry : fState->objects)
		serials.push_back(entry.second);
	fState->objects.clear();
	internal::FreeInReferenceOrder(serials);
}

IPMUnknown* Database::InstantiateObject(UID uid, PMIID iid) const
{
	if (faults::Hit("IDataBase::InstantiateObject"))
		return nil;
	Boss* boss = FindBoss(uid);
	if (boss == nil)
		return nil;
	return boss->QueryInterface(iid);
}

UID Database::NewObject(ClassID bossClass, const UIDRef& parent)
{
	// The counter moves on only after MakeBoss succeeds. With nextUID 5 and a failed make, the
	// call answers kInvalidUID and the next NewObject tries 5 again.
	UID uid(fState->nextUID);
	Boss* boss = internal::MakeBoss(bossClass, this, uid);
	if (boss == nil)
		return kInvalidUID;
	++fState->nextUID;
	boss->SetParent(parent);
	fState->objects[uid] = boss->GetSerial();
	return uid;
}

Boss* Database::FindBoss(UID uid) const
{
	auto object = fState->objects.find(uid);
	if (object == fState->objects.end())
		return nil;
	auto live = internal::LiveBosses().find(object->second);
	return live == internal::LiveBosses().end() ? nil : live->second->self;
}

void Database::DeleteObject(UID uid)
{
	// The entry is erased even when its boss is no longer alive. An unknown UID changes nothing.
	Boss* boss = FindBoss(uid);
	fState->objects.erase(uid);
	if (boss != nil)
		internal::FreeBoss(boss);
}

const std::string& Database::GetName() const
{
	return fState->name;
}

}  // namespace host
