// IParvoUtils on the utilities boss: the classes of the rule kinds, and adjustment records.
#include "CPMUnknown.h"
#include "Companion.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "IParvoUtils.h"
#include "host/Testing.h"

namespace companion {

class ParvoUtils : public CPMUnknown<IParvoUtils> {
public:
	explicit ParvoUtils(IPMUnknown* boss) : CPMUnknown<IParvoUtils>(boss) {}
	virtual ~ParvoUtils() {}

	ClassID GetRuleClassOfType(const ScriptID& type) const override;
	void MakeAdjustment(AdjustmentRecord* room, int32 kind) const override;
};

ClassID ParvoUtils::GetRuleClassOfType(const ScriptID& type) const
{
	LogCall("IParvoUtils::GetRuleClassOfType", FormatScriptID(type));
	switch (type.Get()) {
	case c_ParvoParagraphRule:
		return kParvoParagraphRuleBoss;
	case c_ParvoFrameRule:
		return kParvoFrameRuleBoss;
	case c_ParvoStoryRule:
		return kParvoStoryRuleBoss;
	default:
		return kInvalidClass;
	}
}

void ParvoUtils::MakeAdjustment(AdjustmentRecord* room, int32 kind) const
{
	LogCall("IParvoUtils::MakeAdjustment", std::to_string(kind));
	// Only the throwing kinds apply: the real companion has no failure answer here.
	host::faults::Hit(faultpoints::kMakeAdjustment);
	*room = MakeAdjustmentRecord(kind);
}

}  // namespace companion

host::ImplementationRecord companion::ParvoUtilsRecord()
{
	return MakeImplementationRecord<ParvoUtils>(kParvoUtilsImpl);
}
