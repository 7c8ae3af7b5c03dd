// The host's holder of a proxy object's parent.
#pragma once

#include "IPMUnknown.h"
#include "UID.h"

class IDataBase;
class IScript;

class ProxyParentHolder : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPROXYPARENTHOLDER };

	virtual ErrorCode SetParent(IScript* parent) = 0;
	// The parent's database, or nil; no reference is passed.
	virtual IDataBase* GetParentDataBase() const = 0;
	virtual const UIDRef& GetParentUIDRef() const = 0;
};
