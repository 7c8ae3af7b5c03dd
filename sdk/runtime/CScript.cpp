// CScript and CProxyScript: the host's base implementations of IScript.
#include "CScript.h"

#include "ObjectModel.h"

CScript::CScript(IPMUnknown* boss) : CPMUnknown<IScript>(boss), fObjectType(kInvalidScriptID) {}

CScript::~CScript() = default;

ScriptID CScript::GetObjectScriptID() const
{
	return fObjectType;
}

bool16 CScript::IsObjectType(const ScriptID& type) const
{
	return type == fObjectType ? kTrue : kFalse;
}

void CScript::SetObjectType(const ScriptID& type)
{
	// A persistent object's type is fixed once the host has given it.
	if (fObjectType == kInvalidScriptID)
		fObjectType = type;
}

IDataBase* CScript::GetOwnerDataBase() const
{
	return GetDataBase(this);
}

IPMUnknown* CScript::QueryParentAs(const PMIID&, const RequestContext&) const
{
	return nil;
}

bool16 CScript::HasBeenDeleted() const
{
	return kFalse;
}

CProxyScript::CProxyScript(IPMUnknown* boss) : CScript(boss) {}

CProxyScript::~CProxyScript() = default;

void CProxyScript::SetObjectType(const ScriptID& type)
{
	fObjectType = type;
}

IDataBase* CProxyScript::GetOwnerDataBase() const
{
	return nil;
}
