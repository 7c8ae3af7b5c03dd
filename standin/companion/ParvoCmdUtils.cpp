// IParvoCmdUtils on the utilities boss: every change of copyfit data that the plug-in makes goes
// through here (or through a modify-style command made here).
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "ICommand.h"
#include "IParvoCmdUtils.h"
#include "ObjectModel.h"
#include "host/Testing.h"

namespace companion {

// Each method logs its call and arguments before its fault point, so a call made to fail still
// shows in the log. Every change is written straight into the Store's records.
class ParvoCmdUtils : public CPMUnknown<IParvoCmdUtils> {
public:
	explicit ParvoCmdUtils(IPMUnknown* boss) : CPMUnknown<IParvoCmdUtils>(boss) {}
	virtual ~ParvoCmdUtils() {}

	ErrorCode SetCurrentStyle(const UIDRef& workspace, UID style) override;
	ICommand* CreateModifyStyleCmd(const UIDRef& style) override;
	ErrorCode ModifyRule(const UIDRef& style, const UIDRef& rule, const UIDList& objects,
		const std::vector<AdjustmentRecord>& adjustments) override;
	void SetRuleDataItem(const UIDRef& rule, const PMString& name, const ScriptData& value) override;
	ErrorCode SetPreferences(IPMUnknown* workspace, bool16 qvch, bool16 tewr, const ParvoRef* qvtc,
		const ParvoRef* qvhc, const ParvoRef* qvwr, const PMReal* nineReals, const ParvoPrefsFlags* flags,
		const int32* lastValue) override;
};

// A workspace ref without a database is refused. Otherwise Store::Workspace creates the record on
// first use, so this call alone can bring a workspace's copyfit data into being.
ErrorCode ParvoCmdUtils::SetCurrentStyle(const UIDRef& workspace, UID style)
{
	LogCall("IParvoCmdUtils::SetCurrentStyle", "workspace " + std::to_string(workspace.GetUID().Get()) +
		", style " + std::to_string(style.Get()));
	if (std::optional<ErrorCode> failure = host::faults::HitAsError(faultpoints::kSetCurrentStyle))
		return *failure;
	if (workspace.GetDataBase() == nil)
		return kFailure;
	// The companion trusts its caller to name one of the workspace's styles.
	Store::Get().Workspace(workspace).fCurrentStyle = style;
	return kSuccess;
}

// Returns nil when an error is armed or when the session cannot make the boss. The style is not
// checked here; Do fails later if the Store does not know it.
ICommand* ParvoCmdUtils::CreateModifyStyleCmd(const UIDRef& style)
{
	LogCall("IParvoCmdUtils::CreateModifyStyleCmd", "style " + std::to_string(style.GetUID().Get()));
	if (host::faults::HitAsError(faultpoints::kCreateModifyStyleCmd))
		return nil;
	IPMUnknown* made = host::Session::Get().CreateBoss(kParvoModifyStyleCmdBoss, IID_ICOMMAND);
	if (made == nil)
		return nil;
	// The record is keyed by the boss, so the data setters and Do, which are both on that boss,
	// reach this same record.
	Store::Get().Command(host::Boss::From(made)).fStyle = style;
	return static_cast<ICommand*>(made);
}

// FindRule creates nothing, so the rule must already be in the Store. The objects and adjustments
// are both replaced whole, not merged.
ErrorCode ParvoCmdUtils::ModifyRule(const UIDRef& style, const UIDRef& rule, const UIDList& objects,
	const std::vector<AdjustmentRecord>& adjustments)
{
	LogCall("IParvoCmdUtils::ModifyRule", "style " + std::to_string(style.GetUID().Get()) + ", rule " +
		std::to_string(rule.GetUID().Get()) + ", objects " + FormatUIDs(objects) + ", kinds " +
		FormatKinds(adjustments));
	if (std::optional<ErrorCode> failure = host::faults::HitAsError(faultpoints::kModifyRule))
		return *failure;
	RuleRecord* record = Store::Get().FindRule(rule);
	// A rule named under another style is a caller's mistake that the companion refuses.
	if (record == nil || record->fStyle != style)
		return kFailure;
	record->fDescription.fObjects = objects;
	record->fDescription.fAdjustments = adjustments;
	return kSuccess;
}

// The fault point's result is not used, so only a throwing fault changes the outcome of this call.
void ParvoCmdUtils::SetRuleDataItem(const UIDRef& rule, const PMString& name, const ScriptData& value)
{
	LogCall("IParvoCmdUtils::SetRuleDataItem", "rule " + std::to_string(rule.GetUID().Get()) + ", " +
		FormatString(name) + ", " + FormatValue(value));
	host::faults::Hit(faultpoints::kSetRuleDataItem);
	// With no answer to give, an unknown rule is passed over: the companion writes nothing.
	RuleRecord* record = Store::Get().FindRule(rule);
	if (record == nil)
		return;
	std::vector<RuleItem>& items = record->fDescription.fItems;
	// An existing name is overwritten in place and a new one is appended, so items keep the order
	// in which they were first set. Setting "a", then "b", then "a" gives [a, b], with a holding
	// its second value.
	for (RuleItem& item : items) {
		if (item.fName == name) {
			item.fValue = value;
			return;
		}
	}
	items.push_back(RuleItem{name, value});
}

// Each null pointer prints as "nil". The flags print as ten numbers in the order fFlag1 to fFlag3,
// fValue1, fValue2, fFlag4 to fFlag8.
static std::string FormatPreferences(IPMUnknown* workspace, bool16 qvch, bool16 tewr, const ParvoRef* qvtc,
	const ParvoRef* qvhc, const ParvoRef* qvwr, const PMReal* nineReals, const ParvoPrefsFlags* flags,
	const int32* lastValue)
{
	// Generic over the pointee type, so one lambda serves ParvoRef and int32 pointers.
	auto number = [](const auto* value) { return value ? std::to_string(*value) : std::string("nil"); };
	std::string reals = "nil";
	if (nineReals != nil)
		reals = FormatNumbers(std::vector<PMReal>(nineReals, nineReals + 9), FormatReal);
	std::string fields = "nil";
	if (flags != nil) {
		const ParvoPrefsFlags& f = *flags;
		fields = FormatNumbers(std::vector<int32>{f.fFlag1, f.fFlag2, f.fFlag3, f.fValue1, f.fValue2, f.fFlag4,
			f.fFlag5, f.fFlag6, f.fFlag7, f.fFlag8}, [](int32 v) { return std::to_string(v); });
	}
	return "workspace " + std::to_string(GetUID(workspace).Get()) + ", qvch " + std::to_string(qvch) +
		", tewr " + std::to_string(tewr) + ", qvtc " + number(qvtc) + ", qvhc " + number(qvhc) + ", qvwr " +
		number(qvwr) + ", reals " + reals + ", flags " + fields + ", last " + number(lastValue);
}

// The call is all or nothing. A workspace without a database, or any null pointer, is refused
// before any field is written. It copies 9 reals, 10 flag fields, 2 bools, 3 refs and 1 last
// value, which makes the 25 fields that ParvoPrefsData reads back.
ErrorCode ParvoCmdUtils::SetPreferences(IPMUnknown* workspace, bool16 qvch, bool16 tewr, const ParvoRef* qvtc,
	const ParvoRef* qvhc, const ParvoRef* qvwr, const PMReal* nineReals, const ParvoPrefsFlags* flags,
	const int32* lastValue)
{
	LogCall("IParvoCmdUtils::SetPreferences",
		FormatPreferences(workspace, qvch, tewr, qvtc, qvhc, qvwr, nineReals, flags, lastValue));
	if (std::optional<ErrorCode> failure = host::faults::HitAsError(faultpoints::kSetPreferences))
		return *failure;
	// The interface is turned into a UIDRef so that it keys the same record that ParvoPrefsData
	// reads through GetUIDRef(this).
	UIDRef ref = GetUIDRef(workspace);
	if (ref.GetDataBase() == nil || !qvtc || !qvhc || !qvwr || !nineReals || !flags || !lastValue)
		return kFailure;
	Preferences& preferences = Store::Get().Workspace(ref).fPreferences;
	for (int i = 0; i < 9; ++i)
		preferences.fReals[i] = nineReals[i];
	preferences.fFlags = *flags;
	preferences.fQvch = qvch;
	preferences.fTewr = tewr;
	preferences.fQvtc = *qvtc;
	preferences.fQvhc = *qvhc;
	preferences.fQvwr = *qvwr;
	preferences.fLastValue = *lastValue;
	return kSuccess;
}

}  // namespace companion

host::ImplementationRecord companion::ParvoCmdUtilsRecord()
{
	return MakeImplementationRecord<ParvoCmdUtils>(kParvoCmdUtilsImpl);
}
