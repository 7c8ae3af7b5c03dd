// Session: the host's state for one session: registrations, class table, databases and the
// utilities boss.
#include <algorithm>

#include "Internal.h"

namespace host {

struct Session::State {
	std::vector<ImplementationRecord> registrations;
	std::map<ClassID, ClassDescription> classes;
	std::vector<std::unique_ptr<Database>> databases;
	Boss* utils = nil;  // holds one reference

	// A utilities boss made before its class changed would miss the change; the next use makes
	// a new one.
	void DropUtilsBoss(ClassID changed)
	{
		if (changed != kUtilsBoss || utils == nil)
			return;
		Boss* old = utils;
		utils = nil;
		internal::StateOf(old)->sessionHeld = false;
		old->Release();
	}
};

Session::Session() : fState(std::make_unique<State>()) {}

Session& Session::Get()
{
	// Never destroyed: the process may end with objects of unloaded modules still registered.
	static Session* session = new Session();
	return *session;
}

void Session::Reset()
{
	// Every boss goes first, persistent or not, while the destroy functions are still known.
	fState->DropUtilsBoss(kUtilsBoss);
	std::vector<uint64_t> serials;
	for (const auto& live : internal::LiveBosses())
		serials.push_back(live.first);
	internal::FreeInReferenceOrder(serials);
	// As new, storage too: a reset session holds no more host memory than a new one.
	*fState = State();
}

void Session::RegisterImplementation(const ImplementationRecord& record)
{
	auto& registrations = fState->registrations;
	auto same = std::find_if(registrations.begin(), registrations.end(), [&](const ImplementationRecord& known) {
		return known.plugin == record.plugin && known.id == record.id;
	});
	if (same != registrations.end())
		*same = record;
	else
		registrations.push_back(record);
}

const std::vector<ImplementationRecord>& Session::GetRegistrations() const
{
	return fState->registrations;
}

const ImplementationRecord* Session::FindImplementation(ImplementationID id) const
{
	const auto& registrations = fState->registrations;
	auto found = std::find_if(registrations.rbegin(), registrations.rend(),
		[&](const ImplementationRecord& known) { return known.id == id; });
	return found == registrations.rend() ? nil : &*found;
}

void Session::AddClass(const ClassDescription& description)
{
	fState->classes[description.id] = description;
	fState->DropUtilsBoss(description.id);
}

void Session::AddInterfaces(ClassID bossClass, const std::vector<std::pair<PMIID, ImplementationID>>& pairs)
{
	ClassDescription& description = fState->classes[bossClass];
	description.id = bossClass;
	for (const auto& pair : pairs) {
		auto same = std::find_if(description.interfaces.begin(), description.interfaces.end(),
			[&](const auto& known) { return known.first == pair.first; });
		if (same != description.interfaces.end())
			same->second = pair.second;
		else
			description.interfaces.push_back(pair);
	}
	fState->DropUtilsBoss(bossClass);
}

const ClassDescription* Session::FindClass(ClassID bossClass) const
{
	auto found = fState->classes.find(bossClass);
	return found == fState->classes.end() ? nil : &found->second;
}

std::vector<ClassID> Session::GetClassIDs() const
{
	std::vector<ClassID> ids;
	for (const auto& entry : fState->classes)
		ids.push_back(entry.first);
	return ids;
}

IPMUnknown* Session::CreateBoss(ClassID bossClass, PMIID iid)
{
	Boss* boss = internal::MakeBoss(bossClass, nil, kInvalidUID);
	if (boss == nil)
		return nil;
	IPMUnknown* face = nil;
	try {
		face = boss->QueryInterface(iid);
	} catch (...) {
		boss->Release();
		throw;
	}
	boss->Release();
	return face;
}

Database* Session::NewDatabase(const std::string& name)
{
	fState->databases.push_back(std::make_unique<Database>(name));
	return fState->databases.back().get();
}

IPMUnknown* Session::GetUtilsBoss()
{
	if (fState->utils != nil || FindClass(kUtilsBoss) == nil)
		return fState->utils;
	fState->utils = internal::MakeBoss(kUtilsBoss, nil, kInvalidUID);
	if (fState->utils != nil)
		internal::StateOf(fState->utils)->sessionHeld = true;
	return fState->utils;
}

}  // namespace host
