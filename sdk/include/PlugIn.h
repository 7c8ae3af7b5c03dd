// The plug-in shell: factory records, the module-wide list they form, the PlugIn object that hands
// them to the host, and the module's only export, GetPlugIn.
#pragma once

#include <new>

#include "ObjectModel.h"

// One static record per implementation, built when the module is loaded and linked into the
// module-wide list.
struct ImplementationFactory {
	ImplementationFactory(ImplementationID implID, CreateProc create, DestroyProc destroy, SizeProc size);

	// The first record of the module's list.
	static ImplementationFactory* GetFirst();

	ImplementationID fImplementationID;
	CreateProc fCreate;
	DestroyProc fDestroy;
	SizeProc fSize;
	PersistProc fPersist;  // nil: no implementation of a model plug-in here is persistent
	void* fReserved1;
	void* fReserved2;
	ImplementationFactory* fNext;
};

// The plug-in object.
class PlugIn {
public:
	// Hands every record of the module's list to the host's registration service, with the
	// plug-in ID that the host gave.
	virtual bool16 Register(PluginID pluginID);
	// The name of the plug-in's resource file, next to the module.
	virtual const char* GetResourceFileName() const;

protected:
	~PlugIn() = default;
};

#if defined(_WIN32)
#define PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

PLUGIN_EXPORT PlugIn* GetPlugIn();
using GetPlugInProc = PlugIn* (*)();

// The create, destroy and size functions that factory records name.
namespace PMFactory {
// Allocates with the host's operator new; nil when that gives nothing.
template <class T>
IPMUnknown* Create(IPMUnknown* boss) { return static_cast<IPMUnknown*>(new (std::nothrow) T(boss)); }
// Deletes through the virtual destructor (its deleting form).
template <class T>
void Destroy(IPMUnknown* object) { if (object != nil) delete static_cast<T*>(object); }
template <class T>
size_t Size() { return sizeof(T); }
}  // namespace PMFactory

// The factory record of ClassName under ImplID, with an accessor that answers its address.
#define CREATE_PMINTERFACE(ClassName, ImplID) \
	static ImplementationFactory g##ClassName##Factory(ImplID, PMFactory::Create<ClassName>, \
		PMFactory::Destroy<ClassName>, PMFactory::Size<ClassName>); \
	ImplementationFactory* Get##ClassName##Factory() { return &g##ClassName##Factory; }

// The factory record alone.
#define CREATE_PMINTERFACE_RECORD(ClassName, ImplID) \
	static ImplementationFactory g##ClassName##Factory(ImplID, PMFactory::Create<ClassName>, \
		PMFactory::Destroy<ClassName>, PMFactory::Size<ClassName>);
