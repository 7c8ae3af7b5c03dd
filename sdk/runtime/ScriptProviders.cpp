// The host's base script providers: CScriptProvider, RepresentScriptProvider,
// SingletonScriptProvider and PrefsScriptProvider. Each AccessProperty first asks the fault
// point of its own class, so that a test can make exactly the base that runs answer a code.
#include "CScriptProvider.h"

#include "HostErrorCodes.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "ObjectModel.h"
#include "ScriptUtils.h"
#include "UtilsBoss.h"

#include "host/Testing.h"

namespace {

// Every property a base serves is read-only: 0 when the request may read it, else the answer.
ErrorCode RefuseUnlessGet(const IScriptRequestData* data, const IScript* script)
{
	// Nil data or script answers kFailure, and a put answers kPropertyReadOnlyError. Callers rely
	// on kSuccess being 0, so their if falls through to serve the get.
	if (data == nil || script == nil)
		return kFailure;
	return data->IsPutRequest() ? kPropertyReadOnlyError : kSuccess;
}

// 'pcls': the object's type as an enumeration.
ErrorCode AccessObjectClass(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (ErrorCode refused = RefuseUnlessGet(data, script))
		return refused;
	ScriptData value;
	// The enumeration is the script object's own script ID.
	value.SetEnumeration(script->GetObjectScriptID());
	return data->AppendReturnValue(script, propID, value);
}

// 'ID  ': the object's UID as a 32-bit integer.
ErrorCode AccessObjectID(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (ErrorCode refused = RefuseUnlessGet(data, script))
		return refused;
	ScriptData value;
	value.SetInt32(static_cast<int32>(GetUID(script).Get()));
	return data->AppendReturnValue(script, propID, value);
}

// The properties that RepresentScriptProvider serves; notHandled for any other.
ErrorCode AccessRepresented(ScriptID propID, IScriptRequestData* data, IScript* script, ErrorCode notHandled)
{
	// The caller passes its own not-handled code, so each provider answers with its own code for a
	// property it does not serve.
	switch (propID.Get()) {
	case p_ObjectClass:
		return AccessObjectClass(propID, data, script);
	case p_ObjectID:
		return AccessObjectID(propID, data, script);
	default:
		return notHandled;
	}
}

}  // namespace

CScriptProvider::CScriptProvider(IPMUnknown* boss) : CPMUnknown<IScriptProvider>(boss) {}

CScriptProvider::~CScriptProvider() = default;

// The base handles no method at all.
ErrorCode CScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*)
{
	return kMethodNotHandledError;
}

// After its fault point, the base serves only p_ObjectClass. p_ObjectID is served from
// RepresentScriptProvider down.
ErrorCode CScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (auto code = host::faults::HitAsError("CScriptProvider::AccessProperty"))
		return *code;
	if (propID == ScriptID(p_ObjectClass))
		return AccessObjectClass(propID, data, script);
	return kCScriptProviderNotHandledError;
}

ErrorCode CScriptProvider::PreAccessProperty(ScriptID, IScriptRequestData*, IScript*)
{
	return kSuccess;
}

ErrorCode CScriptProvider::PostAccessProperty(ScriptID, IScriptRequestData*, IScript*)
{
	return kSuccess;
}

// The base has no collection: zero objects, and any request for the nth one is refused.
int32 CScriptProvider::GetNumObjects(const IScriptRequestData*, IScript*)
{
	return 0;
}

ErrorCode CScriptProvider::AppendNthObject(const IScriptRequestData*, IScript*, int32, ScriptList&)
{
	return kCollectionNotHandledError;
}

RepresentScriptProvider::RepresentScriptProvider(IPMUnknown* boss) : CScriptProvider(boss) {}

RepresentScriptProvider::~RepresentScriptProvider() = default;

ErrorCode RepresentScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (auto code = host::faults::HitAsError("RepresentScriptProvider::AccessProperty"))
		return *code;
	return AccessRepresented(propID, data, script, kRepresentProviderNotHandledError);
}

// It adds no AccessProperty of its own, so it answers through RepresentScriptProvider's, fault
// point included.
SingletonScriptProvider::SingletonScriptProvider(IPMUnknown* boss) : RepresentScriptProvider(boss) {}

SingletonScriptProvider::~SingletonScriptProvider() = default;

PrefsScriptProvider::PrefsScriptProvider(IPMUnknown* boss)
	: SingletonScriptProvider(boss), fPrefObjectType(kInvalidScriptID),
	  fPrefPropertyID(kInvalidScriptID), fPrefClass(kInvalidClass)
{
}

PrefsScriptProvider::~PrefsScriptProvider() = default;

ErrorCode PrefsScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (auto code = host::faults::HitAsError("PrefsScriptProvider::AccessProperty"))
		return *code;
	// Until DefinePreference runs, fPrefPropertyID is kInvalidScriptID. The second test keeps a
	// request for kInvalidScriptID from being served as the preference.
	if (propID != fPrefPropertyID || propID == kInvalidScriptID)
		return AccessRepresented(propID, data, script, kPrefsProviderNotHandledError);
	if (ErrorCode refused = RefuseUnlessGet(data, script))
		return refused;
	// The proxy comes from the ScriptUtils of the utilities boss. Without that boss the request
	// fails.
	InterfacePtr<ScriptUtils> utils(UtilsBoss::QueryUtils<ScriptUtils>());
	if (utils == nil)
		return kFailure;
	// InterfacePtr releases its reference when the scope ends. The ScriptData built from it takes
	// its own reference through SetObject, so the returned value stays valid.
	InterfacePtr<IScript> preference(
		utils->CreateProxyScriptObject(data->GetContext(), fPrefClass, fPrefObjectType, script, 0));
	if (preference == nil)
		return kFailure;
	return data->AppendReturnValue(script, propID, ScriptData(preference.get()));
}

// Must run before AccessProperty can serve the preference property. Until then, every request goes
// to the represented properties.
void PrefsScriptProvider::DefinePreference(const ScriptID& objectType, const ScriptID& propertyID, const ClassID& prefClass)
{
	fPrefObjectType = objectType;
	fPrefPropertyID = propertyID;
	fPrefClass = prefClass;
}
