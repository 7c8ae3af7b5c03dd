// The host's base classes of script providers. Each serves a few of the host's common
// properties and answers a code of its own for a property it does not serve, so that a caller can
// tell where a provider delegated to (HostErrorCodes.h).
//
//   CScriptProvider          'pcls' (get: the object's type as an enumeration); any other
//                            property kCScriptProviderNotHandledError; methods
//                            kMethodNotHandledError; no collection (0 objects,
//                            kCollectionNotHandledError); Pre/PostAccessProperty answer 0.
//   RepresentScriptProvider  also 'ID  ' (get: the object's UID as a 32-bit integer); any other
//                            property kRepresentProviderNotHandledError.
//   SingletonScriptProvider  as RepresentScriptProvider.
//   PrefsScriptProvider      also the property that DefinePreference names (get: the preference
//                            object, a proxy of the defined class and type whose parent is the
//                            script object); any other property kPrefsProviderNotHandledError.
// A put of a property that a base serves for reading answers kPropertyReadOnlyError.
#pragma once

#include "CPMUnknown.h"
#include "IScriptProvider.h"

#define p_ObjectClass 'pcls'
#define p_ObjectID 'ID  '

class CScriptProvider : public CPMUnknown<IScriptProvider> {
public:
	explicit CScriptProvider(IPMUnknown* boss);
	virtual ~CScriptProvider();

	ErrorCode HandleMethod(ScriptID methodID, IScriptRequestData* data, IScript* script) override;
	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	ErrorCode PreAccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	ErrorCode PostAccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	int32 GetNumObjects(const IScriptRequestData* data, IScript* parent) override;
	ErrorCode AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n, ScriptList& objects) override;
};

class RepresentScriptProvider : public CScriptProvider {
public:
	explicit RepresentScriptProvider(IPMUnknown* boss);
	virtual ~RepresentScriptProvider();

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
};

class SingletonScriptProvider : public RepresentScriptProvider {
public:
	explicit SingletonScriptProvider(IPMUnknown* boss);
	virtual ~SingletonScriptProvider();
};

class PrefsScriptProvider : public SingletonScriptProvider {
public:
	explicit PrefsScriptProvider(IPMUnknown* boss);
	virtual ~PrefsScriptProvider();

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;

protected:
	// Declares the preference object: its type, the property through which it is reached, and
	// the class of its proxy objects.
	void DefinePreference(const ScriptID& objectType, const ScriptID& propertyID, const ClassID& prefClass);

private:
	ScriptID fPrefObjectType;
	ScriptID fPrefPropertyID;
	ClassID fPrefClass;
};
