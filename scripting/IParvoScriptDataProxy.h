// IParvoScriptDataProxy: the name-and-value holder of one rule-data item. It keeps a snapshot of
// the item's name and value, taken when the item was listed, and hands out copies.
#pragma once

#include "IPMUnknown.h"
#include "PMString.h"
#include "ParvoID.h"
#include "ScriptData.h"

class IParvoScriptDataProxy : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOSCRIPTDATAPROXY };

	// Replaces the stored name and value with copies of these.
	virtual void Set(const PMString& name, const ScriptData& value) = 0;
	// Overwrites name and value with copies of the stored ones.
	virtual void Get(PMString& name, ScriptData& value) const = 0;
	virtual PMString GetName() const = 0;
	virtual ScriptData GetValue() const = 0;
};
