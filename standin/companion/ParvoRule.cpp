// IParvoRule on a copyfit rule: its adjustments and objects.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IParvoRule.h"
#include "ObjectModel.h"

namespace companion {

// Answers from the rule record keyed by its own UIDRef, which is made empty on first ask. Only
// ParvoCmdUtils::ModifyRule fills these two fields.
class ParvoRule : public CPMUnknown<IParvoRule> {
public:
	explicit ParvoRule(IPMUnknown* boss) : CPMUnknown<IParvoRule>(boss) {}
	virtual ~ParvoRule() {}

	const std::vector<AdjustmentRecord>& GetAdjustments() const override;
	const UIDList& GetRuleObjects() const override;

private:
	const RuleDescription& Description() const { return Store::Get().Rule(GetUIDRef(this)).fDescription; }
};

// The reference is to the stored vector itself, so it reflects a later ModifyRule and is no longer
// valid after Reset.
const std::vector<AdjustmentRecord>& ParvoRule::GetAdjustments() const
{
	LogCall("IParvoRule::GetAdjustments");
	return Description().fAdjustments;
}

const UIDList& ParvoRule::GetRuleObjects() const
{
	LogCall("IParvoRule::GetRuleObjects");
	return Description().fObjects;
}

}  // namespace companion

host::ImplementationRecord companion::ParvoRuleRecord()
{
	return MakeImplementationRecord<ParvoRule>(kParvoRuleImpl);
}
