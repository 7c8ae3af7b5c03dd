// IScript: a script object, the host's representation of an object that scripts can address.
#pragma once

#include "IPMUnknown.h"
#include "RequestContext.h"
#include "ScriptID.h"

class IDataBase;

// Labels of script objects; the plug-in uses none of them.
class IScriptLabel : public IPMUnknown {};

class IScript : public IScriptLabel {
public:
	enum { kDefaultIID = IID_ISCRIPT };

	// The object's type.
	virtual ScriptID GetObjectScriptID() const = 0;
	virtual bool16 IsObjectType(const ScriptID& type) const = 0;
	virtual void SetObjectType(const ScriptID& type) = 0;
	// The database the object belongs to, or nil; no reference is passed.
	virtual IDataBase* GetOwnerDataBase() const = 0;
	// The object's parent queried for iid, with one reference, or nil.
	virtual IPMUnknown* QueryParentAs(const PMIID& iid, const RequestContext& context) const = 0;
	virtual bool16 HasBeenDeleted() const = 0;
};
