// IParvoUtils: the companion's rule utilities.
#pragma once

#include "IPMUnknown.h"
#include "ParvoCompanionID.h"
#include "ParvoTypes.h"
#include "ScriptID.h"

class IParvoUtils : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOUTILS };

	// The class of the rule objects of a rule kind's object type (kInvalidClass for none).
	virtual ClassID GetRuleClassOfType(const ScriptID& type) const = 0;
	// Writes a complete record of kind into room.
	virtual void MakeAdjustment(AdjustmentRecord* room, int32 kind) const = 0;
};
