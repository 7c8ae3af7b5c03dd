// The host's object model as the run-time stand-ins see it: implementation registrations, the
// class table, bosses and databases. Not part of the SDK: plug-in code never includes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "IDataBase.h"
#include "ObjectModel.h"

namespace host {

class Database;

// What the registration service received for one implementation.
struct ImplementationRecord {
	PluginID plugin;
	ImplementationID id;
	CreateProc create;
	DestroyProc destroy;
	SizeProc size;
	PersistProc persist;
	void* reserved1;
	void* reserved2;
};

// A class of the class table: its parent class (kInvalidClass for none) and its own
// (interface, implementation) pairs. A boss of the class has its parent's interfaces too,
// unless it serves the same interface itself.
struct ClassDescription {
	ClassID id = kInvalidClass;
	ClassID parent = kInvalidClass;
	std::vector<std::pair<PMIID, ImplementationID>> interfaces;
};

// A boss: an instance of a class. It makes every implementation of its class through the
// registered create function when it is made, and frees them through their destroy functions
// when it goes. A non-persistent boss goes when its last reference is released; a persistent one
// belongs to its database and goes with it (or DeleteObject).
class Boss final : public IPMUnknown {
public:
	IPMUnknown* QueryInterface(PMIID iid) const override;
	void AddRef() const override;
	void Release() const override;

	// The boss behind any interface of it; nil for nil.
	static Boss* From(const IPMUnknown* anyInterface);

	ClassID GetClass() const;
	Database* GetDatabase() const;  // nil when not persistent
	UID GetUID() const;             // kInvalidUID when not persistent
	int32 GetRefCount() const;
	uint64_t GetSerial() const;     // unique for the session, never reused

	// The object that the host sees as this one's parent (styles under a workspace, rules
	// under a style); persistent script objects answer QueryParentAs from it.
	const UIDRef& GetParent() const;
	void SetParent(const UIDRef& parent);

	// Boss-internal state; the session makes bosses.
	struct State;
	explicit Boss(std::unique_ptr<State> state);
	~Boss();

private:
	std::unique_ptr<State> fState;
};

class Database final : public IDataBase {
public:
	explicit Database(std::string name);
	~Database();

	IPMUnknown* InstantiateObject(UID uid, PMIID iid) const override;

	// Makes a persistent boss of bossClass with a new UID; kInvalidUID when the class is unknown.
	UID NewObject(ClassID bossClass, const UIDRef& parent = UIDRef());
	// The boss of uid, or nil; no reference is passed.
	Boss* FindBoss(UID uid) const;
	// Frees the object of uid: its implementations are destroyed.
	void DeleteObject(UID uid);
	const std::string& GetName() const;
	UIDRef RefOf(UID uid) { return UIDRef(this, uid); }

private:
	struct State;
	std::unique_ptr<State> fState;
};

// The host's state for one session.
class Session {
public:
	static Session& Get();

	// Frees every database, boss, class and registration, and the utilities boss.
	void Reset();

	// Implementations (IObjectModel::RegisterImplementation lands here).
	void RegisterImplementation(const ImplementationRecord& record);
	const std::vector<ImplementationRecord>& GetRegistrations() const;
	const ImplementationRecord* FindImplementation(ImplementationID id) const;

	// The class table.
	void AddClass(const ClassDescription& description);  // replaces a class of the same ID
	// Adds pairs to an existing class, as an add-in of another plug-in does.
	void AddInterfaces(ClassID bossClass, const std::vector<std::pair<PMIID, ImplementationID>>& pairs);
	const ClassDescription* FindClass(ClassID bossClass) const;
	// Every class of the table, by ID.
	std::vector<ClassID> GetClassIDs() const;

	// A non-persistent boss of bossClass queried for iid, with one reference, or nil.
	IPMUnknown* CreateBoss(ClassID bossClass, PMIID iid);

	// A new database owned by the session.
	Database* NewDatabase(const std::string& name);

	// The class of the utilities boss that UtilsBoss::QueryUtils asks; its interfaces are those
	// of the class table (host utilities, and the companion's added as an add-in).
	static constexpr ClassID kUtilsBoss = 0x00007800;

	// The utilities boss (made on first use), no reference passed.
	IPMUnknown* GetUtilsBoss();

private:
	Session();
	struct State;
	std::unique_ptr<State> fState;
};

}  // namespace host
