// Making the host's own objects, and finding the workspace of a script object.
#include "HostObjects.h"

#include <map>
#include <stdexcept>
#include <utility>

#include "InterfacePtr.h"
#include "ProxyParentHolder.h"

namespace host {

namespace {

// Swatch names by database and UID.
std::map<std::pair<const IDataBase*, uint32>, std::string>& SwatchNames()
{
	// The map is a function-local static keyed by database pointer and UID value; its entries last
	// until ClearHostObjects.
	static std::map<std::pair<const IDataBase*, uint32>, std::string> names;
	return names;
}

Database* DatabaseOf(const UIDRef& workspace)
{
	// Every database of the session is a host::Database.
	Database* db = static_cast<Database*>(workspace.GetDataBase());
	// A null database or an invalid UID throws, so MakeText and MakeSwatch refuse anything but a
	// real object reference.
	if (db == nil || workspace.GetUID() == kInvalidUID)
		throw std::runtime_error("not a workspace");
	return db;
}

UIDRef MakeObject(const UIDRef& workspace, ClassID bossClass)
{
	Database* db = DatabaseOf(workspace);
	// The workspace is passed to NewObject along with the class.
	const UID uid = db->NewObject(bossClass, workspace);
	if (uid == kInvalidUID)
		throw std::runtime_error("the host cannot make an object of its own class");
	return db->RefOf(uid);
}

// The boss the parent holder of object names, or nil.
Boss* ProxyParent(const Boss* object)
{
	InterfacePtr<ProxyParentHolder> holder(object, IID_IPROXYPARENTHOLDER);
	if (holder == nil)
		return nil;
	return FindBoss(holder->GetParentUIDRef());
}

}  // namespace

UIDRef MakeWorkspace(const std::string& name)
{
	Database* db = Session::Get().NewDatabase(name);
	// A workspace gets a database of its own, and its kDocBoss is made without a workspace
	// argument.
	const UID uid = db->NewObject(kDocBoss);
	if (uid == kInvalidUID)
		throw std::runtime_error("the host cannot make a workspace");
	return db->RefOf(uid);
}

UIDRef MakeText(const UIDRef& workspace)
{
	return MakeObject(workspace, kTextScriptObjectBoss);
}

UIDRef MakeSwatch(const UIDRef& workspace, const std::string& name)
{
	const UIDRef swatch = MakeObject(workspace, kSwatchBoss);
	// Assigning overwrites any name already held for the same database and UID.
	SwatchNames()[{swatch.GetDataBase(), swatch.GetUID().Get()}] = name;
	return swatch;
}

std::string GetSwatchName(const UIDRef& swatch)
{
	const auto found = SwatchNames().find({swatch.GetDataBase(), swatch.GetUID().Get()});
	// Unknown references, including objects that are not swatches, answer an empty string.
	return found == SwatchNames().end() ? std::string() : found->second;
}

void ClearHostObjects()
{
	SwatchNames().clear();
}

Boss* FindBoss(const UIDRef& ref)
{
	// The cast relies on every session database being a host::Database.
	const Database* db = static_cast<const Database*>(ref.GetDataBase());
	if (db == nil)
		return nil;
	return db->FindBoss(ref.GetUID());
}

Boss* FindWorkspace(const IPMUnknown* object)
{
	Boss* boss = Boss::From(object);
	// Each step moves one level up: a boss with a database goes to the boss of its parent, and any
	// other boss to its proxy holder's parent. The walk ends at a kDocBoss or at nil.
	while (boss != nil && boss->GetClass() != kDocBoss) {
		if (boss->GetDatabase() != nil)
			boss = FindBoss(boss->GetParent());
		else
			boss = ProxyParent(boss);
	}
	return boss;
}

}  // namespace host
