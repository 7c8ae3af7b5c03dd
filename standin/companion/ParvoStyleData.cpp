// IParvoStyleData on a copyfit style: reads the style's record.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IDataBase.h"
#include "IParvoStyleData.h"
#include "ObjectModel.h"
#include "host/Testing.h"

namespace companion {

// Reads the style record keyed by its own UIDRef through Store::Style, which creates an empty
// record on first ask. Unlike ModifyStyleCmd::Do, which uses FindStyle, reading a style the Store
// does not know gives default values rather than a failure. Only QueryNthRule has a fault point.
class ParvoStyleData : public CPMUnknown<IParvoStyleData> {
public:
	explicit ParvoStyleData(IPMUnknown* boss) : CPMUnknown<IParvoStyleData>(boss) {}
	virtual ~ParvoStyleData() {}

	const PMString& GetStyleName() const override;

	// For each attribute, Min and Max return references into the stored description, while Step
	// returns a copy.
	const PMReal& GetMinFS() const override { return Min(kFS, "IParvoStyleData::GetMinFS"); }
	const PMReal& GetMaxFS() const override { return Max(kFS, "IParvoStyleData::GetMaxFS"); }
	PMReal GetStepFS() const override { return Step(kFS, "IParvoStyleData::GetStepFS"); }
	const PMReal& GetMinLE() const override { return Min(kLE, "IParvoStyleData::GetMinLE"); }
	const PMReal& GetMaxLE() const override { return Max(kLE, "IParvoStyleData::GetMaxLE"); }
	PMReal GetStepLE() const override { return Step(kLE, "IParvoStyleData::GetStepLE"); }
	const PMReal& GetMinTR() const override { return Min(kTR, "IParvoStyleData::GetMinTR"); }
	const PMReal& GetMaxTR() const override { return Max(kTR, "IParvoStyleData::GetMaxTR"); }
	PMReal GetStepTR() const override { return Step(kTR, "IParvoStyleData::GetStepTR"); }
	const PMReal& GetMinHS() const override { return Min(kHS, "IParvoStyleData::GetMinHS"); }
	const PMReal& GetMaxHS() const override { return Max(kHS, "IParvoStyleData::GetMaxHS"); }
	PMReal GetStepHS() const override { return Step(kHS, "IParvoStyleData::GetStepHS"); }
	const PMReal& GetMinSB() const override { return Min(kSB, "IParvoStyleData::GetMinSB"); }
	const PMReal& GetMaxSB() const override { return Max(kSB, "IParvoStyleData::GetMaxSB"); }
	PMReal GetStepSB() const override { return Step(kSB, "IParvoStyleData::GetStepSB"); }
	const PMReal& GetMinSA() const override { return Min(kSA, "IParvoStyleData::GetMinSA"); }
	const PMReal& GetMaxSA() const override { return Max(kSA, "IParvoStyleData::GetMaxSA"); }
	PMReal GetStepSA() const override { return Step(kSA, "IParvoStyleData::GetStepSA"); }
	const PMReal& GetMinWS() const override { return Min(kWS, "IParvoStyleData::GetMinWS"); }
	const PMReal& GetMaxWS() const override { return Max(kWS, "IParvoStyleData::GetMaxWS"); }
	PMReal GetStepWS() const override { return Step(kWS, "IParvoStyleData::GetStepWS"); }
	const PMReal& GetMinLS() const override { return Min(kLS, "IParvoStyleData::GetMinLS"); }
	const PMReal& GetMaxLS() const override { return Max(kLS, "IParvoStyleData::GetMaxLS"); }
	PMReal GetStepLS() const override { return Step(kLS, "IParvoStyleData::GetStepLS"); }
	const PMReal& GetMinGS() const override { return Min(kGS, "IParvoStyleData::GetMinGS"); }
	const PMReal& GetMaxGS() const override { return Max(kGS, "IParvoStyleData::GetMaxGS"); }
	PMReal GetStepGS() const override { return Step(kGS, "IParvoStyleData::GetStepGS"); }
	const PMReal& GetMinAL() const override { return Min(kAL, "IParvoStyleData::GetMinAL"); }
	const PMReal& GetMaxAL() const override { return Max(kAL, "IParvoStyleData::GetMaxAL"); }
	PMReal GetStepAL() const override { return Step(kAL, "IParvoStyleData::GetStepAL"); }
	const PMReal& GetMinTF() const override { return Min(kTF, "IParvoStyleData::GetMinTF"); }
	const PMReal& GetMaxTF() const override { return Max(kTF, "IParvoStyleData::GetMaxTF"); }
	PMReal GetStepTF() const override { return Step(kTF, "IParvoStyleData::GetStepTF"); }
	const PMReal& GetMinMF() const override { return Min(kMF, "IParvoStyleData::GetMinMF"); }
	const PMReal& GetMaxMF() const override { return Max(kMF, "IParvoStyleData::GetMaxMF"); }
	PMReal GetStepMF() const override { return Step(kMF, "IParvoStyleData::GetStepMF"); }
	const PMReal& GetMinBF() const override { return Min(kBF, "IParvoStyleData::GetMinBF"); }
	const PMReal& GetMaxBF() const override { return Max(kBF, "IParvoStyleData::GetMaxBF"); }
	PMReal GetStepBF() const override { return Step(kBF, "IParvoStyleData::GetStepBF"); }

	int32 GetRuleCount() const override;
	IPMUnknown* QueryNthRule(int32 index) const override;

private:
	// Goes through Store::Style, so every getter can create the record.
	StyleRecord& Record() const { return Store::Get().Style(GetUIDRef(this)); }
	const PMReal& Min(Attribute attribute, const char* call) const;
	const PMReal& Max(Attribute attribute, const char* call) const;
	PMReal Step(Attribute attribute, const char* call) const;
};

const PMString& ParvoStyleData::GetStyleName() const
{
	LogCall("IParvoStyleData::GetStyleName");
	return Record().fDescription.fName;
}

// The attribute is used as an array index without a check.
const PMReal& ParvoStyleData::Min(Attribute attribute, const char* call) const
{
	LogCall(call);
	return Record().fDescription.fAttributes[attribute].fMin;
}

const PMReal& ParvoStyleData::Max(Attribute attribute, const char* call) const
{
	LogCall(call);
	return Record().fDescription.fAttributes[attribute].fMax;
}

// Returns by value. No shown setter ever changes fStep, so it keeps whatever the description was
// made with.
PMReal ParvoStyleData::Step(Attribute attribute, const char* call) const
{
	LogCall(call);
	return Record().fDescription.fAttributes[attribute].fStep;
}

// Gaps (kInvalidUID) are counted too, so the count can exceed the rules QueryNthRule can return.
// With fRules [5, invalid, 9], the count is 3 and QueryNthRule(1) gives nil.
int32 ParvoStyleData::GetRuleCount() const
{
	LogCall("IParvoStyleData::GetRuleCount");
	return static_cast<int32>(Record().fRules.size());
}

// Returns nil for an armed error, an out-of-range index, a boss without a database, or a gap.
// Otherwise it asks the style's own database for the rule's IParvoRule.
IPMUnknown* ParvoStyleData::QueryNthRule(int32 index) const
{
	LogCall("IParvoStyleData::QueryNthRule", std::to_string(index));
	// Checked before the range, so an armed error gives nil even for a valid index.
	if (host::faults::HitAsError(faultpoints::kQueryNthRule))
		return nil;
	const std::vector<UID>& rules = Record().fRules;
	// Negative and too-large indices both give nil. The size is cast to int32 only for this
	// comparison.
	if (index < 0 || index >= static_cast<int32>(rules.size()))
		return nil;
	// The rule's UID is resolved in the database this style lives in.
	IDataBase* db = GetDataBase(this);
	if (db == nil || rules[index] == kInvalidUID)
		return nil;
	return db->InstantiateObject(rules[index], IID_IPARVORULE);
}

}  // namespace companion

host::ImplementationRecord companion::ParvoStyleDataRecord()
{
	return MakeImplementationRecord<ParvoStyleData>(kParvoStyleDataImpl);
}
