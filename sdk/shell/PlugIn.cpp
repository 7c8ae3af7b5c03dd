// The plug-in shell that the SDK compiles into every plug-in: the module-wide list of factory
// records, the static PlugIn object and the module's only export, GetPlugIn.
#include "PlugIn.h"

namespace {

// The head of the module's list. A function-local static, so that records built during static
// initialisation of any translation unit find it ready.
ImplementationFactory*& ListHead()
{
	static ImplementationFactory* head = nil;
	return head;
}

// The module's plug-in object. The host never deletes it, so PlugIn's destructor is protected.
class ModulePlugIn final : public PlugIn {};

ModulePlugIn gPlugIn;

}  // namespace

ImplementationFactory::ImplementationFactory(ImplementationID implID, CreateProc create,
	DestroyProc destroy, SizeProc size)
	: fImplementationID(implID), fCreate(create), fDestroy(destroy), fSize(size),
	  fPersist(nil), fReserved1(nil), fReserved2(nil), fNext(ListHead())
{
	ListHead() = this;
}

ImplementationFactory* ImplementationFactory::GetFirst()
{
	return ListHead();
}

bool16 PlugIn::Register(PluginID pluginID)
{
	IObjectModel* model = GetObjectModelInstance();
	if (model == nil)
		return kFalse;
	for (ImplementationFactory* record = ImplementationFactory::GetFirst(); record != nil; record = record->fNext) {
		model->RegisterImplementation(pluginID, record->fImplementationID, record->fCreate,
			record->fDestroy, record->fSize, record->fPersist, record->fReserved1, record->fReserved2);
	}
	return kTrue;
}

const char* PlugIn::GetResourceFileName() const
{
	return "ParvolineScriptModel.rsc";
}

PLUGIN_EXPORT PlugIn* GetPlugIn()
{
	return &gPlugIn;
}
