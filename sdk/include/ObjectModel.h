// The host's object-model functions.
#pragma once

#include "IPMUnknown.h"
#include "UID.h"

class IDataBase;

using CreateProc = IPMUnknown* (*)(IPMUnknown* boss);
using DestroyProc = void (*)(IPMUnknown* object);
using SizeProc = size_t (*)();
using PersistProc = void (*)();

// The host's object model: the classes, their implementations and the registration of a
// plug-in's implementations.
class IObjectModel {
public:
	virtual void RegisterImplementation(PluginID plugin, ImplementationID impl, CreateProc create,
		DestroyProc destroy, SizeProc size, PersistProc persist, void* reserved1, void* reserved2) = 0;

protected:
	~IObjectModel() = default;
};

IObjectModel* GetObjectModelInstance();

// A new, non-persistent object of bossClass queried for iid, with one reference, or nil. The
// host makes objects in its own model only: a model other than GetObjectModelInstance() gets nil.
IPMUnknown* CreateObject(ClassID bossClass, PMIID iid, IObjectModel* model);

// Facts of the boss behind any of its interfaces.
IDataBase* GetDataBase(const IPMUnknown* obj);  // nil for a non-persistent object
UIDRef GetUIDRef(const IPMUnknown* obj);
UID GetUID(const IPMUnknown* obj);              // kInvalidUID for a non-persistent object
ClassID GetClass(const IPMUnknown* obj);
