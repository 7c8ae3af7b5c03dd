// IParvoRuleItems: a rule's named data items.
#pragma once

#include <vector>

#include "IPMUnknown.h"
#include "PMString.h"
#include "ParvoCompanionID.h"
#include "ScriptData.h"

class IParvoRuleItems : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVORULEITEMS };

	// When the rule has an item of name: sets found and fills value (aux with the companion's
	// auxiliary value). Otherwise leaves all three as they were.
	virtual void GetItem(const PMString& name, ScriptData& aux, ScriptData& value, uint8& found) const = 0;
	// Fills the empty names with the names of the items, in item order.
	virtual void GetItemNames(std::vector<PMString>& names) const = 0;
};
