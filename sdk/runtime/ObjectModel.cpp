// The host's object-model functions: the registration service, object creation, and the facts
// of a boss behind any of its interfaces.
#include "ObjectModel.h"

#include "host/Session.h"
#include "host/Testing.h"

namespace {

// The registration service: what a plug-in registers lands in the session, in order.
class ObjectModel final : public IObjectModel {
public:
	void RegisterImplementation(PluginID plugin, ImplementationID impl, CreateProc create,
		DestroyProc destroy, SizeProc size, PersistProc persist, void* reserved1, void* reserved2) override
	{
		host::Session::Get().RegisterImplementation(
			{plugin, impl, create, destroy, size, persist, reserved1, reserved2});
	}
};

}  // namespace

IObjectModel* GetObjectModelInstance()
{
	static ObjectModel model;
	return &model;
}

IPMUnknown* CreateObject(ClassID bossClass, PMIID iid, IObjectModel* model)
{
	if (host::faults::Hit("CreateObject"))
		return nil;
	// The host makes objects in its own object model only; any other model makes nothing.
	if (model != GetObjectModelInstance())
		return nil;
	return host::Session::Get().CreateBoss(bossClass, iid);
}

IDataBase* GetDataBase(const IPMUnknown* obj)
{
	host::Boss* boss = host::Boss::From(obj);
	return boss == nil ? nil : boss->GetDatabase();
}

UIDRef GetUIDRef(const IPMUnknown* obj)
{
	host::Boss* boss = host::Boss::From(obj);
	return boss == nil ? UIDRef() : UIDRef(boss->GetDatabase(), boss->GetUID());
}

UID GetUID(const IPMUnknown* obj)
{
	host::Boss* boss = host::Boss::From(obj);
	return boss == nil ? kInvalidUID : boss->GetUID();
}

ClassID GetClass(const IPMUnknown* obj)
{
	host::Boss* boss = host::Boss::From(obj);
	return boss == nil ? kInvalidClass : boss->GetClass();
}

IPMUnknown* UIDRef::Instantiate(PMIID iid) const
{
	if (fDB == nil)
		return nil;
	return fDB->InstantiateObject(fUID, iid);
}
