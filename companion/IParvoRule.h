// IParvoRule: a copyfit rule's adjustments and objects.
#pragma once

#include <vector>

#include "IPMUnknown.h"
#include "ParvoCompanionID.h"
#include "ParvoTypes.h"
#include "UID.h"

// IParvoCmdUtils::ModifyRule takes both lists at once, so changing one means passing the other
// back as read here.
class IParvoRule : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVORULE };

	virtual const std::vector<AdjustmentRecord>& GetAdjustments() const = 0;
	virtual const UIDList& GetRuleObjects() const = 0;
};
