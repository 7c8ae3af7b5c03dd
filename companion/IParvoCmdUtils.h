// IParvoCmdUtils: the companion's command utilities, through which every copyfit change is made.
#pragma once

#include <vector>

#include "IPMUnknown.h"
#include "PMReal.h"
#include "PMString.h"
#include "ParvoCompanionID.h"
#include "ParvoTypes.h"
#include "ScriptData.h"
#include "UID.h"

class ICommand;

class IParvoCmdUtils : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOCMDUTILS };

	virtual ErrorCode SetCurrentStyle(const UIDRef& workspace, UID style) = 0;
	// A new modify-style command for style (with one reference), or nil. The command carries
	// IParvoStyleCmdData and changes only what was set on it, when processed.
	virtual ICommand* CreateModifyStyleCmd(const UIDRef& style) = 0;
	// Sets the rule's object list and adjustment list to those given.
	virtual ErrorCode ModifyRule(const UIDRef& style, const UIDRef& rule, const UIDList& objects,
		const std::vector<AdjustmentRecord>& adjustments) = 0;
	// Sets the rule's data item name to value (making the item when it has none). Unlike its
	// neighbours it answers nothing, so a caller cannot learn whether the item was written.
	virtual void SetRuleDataItem(const UIDRef& rule, const PMString& name, const ScriptData& value) = 0;
	// Writes all preference fields of workspace at once.
	virtual ErrorCode SetPreferences(IPMUnknown* workspace, bool16 qvch, bool16 tewr,
		const ParvoRef* qvtc, const ParvoRef* qvhc, const ParvoRef* qvwr,
		const PMReal* nineReals, const ParvoPrefsFlags* flags, const int32* lastValue) = 0;
};
