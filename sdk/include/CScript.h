// CScript and CProxyScript: the host's base implementations of IScript.
//
// CScript serves a persistent object: its type is fixed by the host, its database is the one its
// boss lives in, and it has no parent of its own (subclasses add one). CProxyScript serves a
// proxy object that the host makes on request (ScriptUtils::CreateProxyScriptObject): its type
// is whatever SetObjectType set, and it has neither a database nor a parent unless a subclass
// answers them.
#pragma once

#include "CPMUnknown.h"
#include "IScript.h"

class CScript : public CPMUnknown<IScript> {
public:
	explicit CScript(IPMUnknown* boss);
	virtual ~CScript();

	ScriptID GetObjectScriptID() const override;
	bool16 IsObjectType(const ScriptID& type) const override;
	void SetObjectType(const ScriptID& type) override;
	IDataBase* GetOwnerDataBase() const override;
	IPMUnknown* QueryParentAs(const PMIID& iid, const RequestContext& context) const override;
	bool16 HasBeenDeleted() const override;

protected:
	ScriptID fObjectType;
};

class CProxyScript : public CScript {
public:
	explicit CProxyScript(IPMUnknown* boss);
	virtual ~CProxyScript();

	void SetObjectType(const ScriptID& type) override;
	IDataBase* GetOwnerDataBase() const override;
};
