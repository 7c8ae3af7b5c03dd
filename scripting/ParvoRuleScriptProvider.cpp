// The script provider of copyfit rules: the collection of a style's rules (all of them as 'qvRl',
// or those of one rule kind), and a rule's adjustment list, object list and line count. It keeps
// nothing: a get asks the companion's rule data, a put goes through the companion's command
// utilities, so that the companion makes every change itself.
#include <vector>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "IParvoCmdUtils.h"
#include "IParvoRule.h"
#include "IParvoRuleItems.h"
#include "IParvoStyleData.h"
#include "IParvoUtils.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "ParvoScriptErrors.h"
#include "PlugIn.h"
#include "ScriptData.h"
#include "UtilsBoss.h"

namespace {

// The adjustment kinds as scripts see them; the index is the companion's kind.
const ScriptID kAdjustmentEnumerators[] = {
	en_ParvoAdjustSpaceBefore,
	en_ParvoAdjustSpaceAfter,
	en_ParvoAdjustLeading,
	en_ParvoAdjustFontSize,
	en_ParvoAdjustTracking,
	en_ParvoAdjustWordSpacing,
	en_ParvoAdjustLetterSpacing,
	en_ParvoAdjustGlyphScaling,
};
constexpr int32 kAdjustmentKindCount =
	static_cast<int32>(sizeof(kAdjustmentEnumerators) / sizeof(kAdjustmentEnumerators[0]));
constexpr int32 kNoAdjustmentKind = -1;

// The rule-data item that holds a rule's line count, and what a rule without one reads as.
const char kLineCountItem[] = "line_count";
constexpr int32 kNoLineCount = -1;

// The kind of an adjustment enumerator, or kNoAdjustmentKind outside the table.
int32 AdjustmentKindOf(const ScriptID& enumerator)
{
	for (int32 kind = 0; kind < kAdjustmentKindCount; ++kind) {
		if (kAdjustmentEnumerators[kind] == enumerator)
			return kind;
	}
	return kNoAdjustmentKind;
}

// Appends the rule's own script object; the list keeps a reference of its own.
ErrorCode AppendRuleScript(const IPMUnknown* rule, ScriptList& objects)
{
	InterfacePtr<IScript> ruleScript(rule, IID_ISCRIPT);
	if (!ruleScript)
		return kFailure;
	objects.push_back(ruleScript);
	return kSuccess;
}

ScriptData AdjustmentsValue(const IParvoRule* rule)
{
	ScriptListData elements;
	for (const AdjustmentRecord& record : rule->GetAdjustments()) {
		ScriptData element;
		// A kind the table does not know stays an empty element, so positions still match records.
		if (record.fKind >= 0 && record.fKind < kAdjustmentKindCount)
			element.SetEnumeration(kAdjustmentEnumerators[record.fKind]);
		elements.push_back(element);
	}
	ScriptData value;
	value.SetList(elements);
	return value;
}

ScriptData RuleObjectsValue(const IParvoRule* rule)
{
	const UIDList& objects = rule->GetRuleObjects();
	ScriptListData elements;
	for (int32 i = 0; i < objects.Length(); ++i) {
		InterfacePtr<IScript> object(objects.GetRef(i), IID_ISCRIPT);
		elements.push_back(ScriptData(object.get()));
	}
	ScriptData value;
	value.SetList(elements);
	return value;
}

int32 LineCountOf(const UIDRef& ruleRef)
{
	int32 lineCount = kNoLineCount;
	InterfacePtr<IParvoRuleItems> items(ruleRef, IID_IPARVORULEITEMS);
	if (!items)
		return lineCount;
	ScriptData aux;
	ScriptData value;
	uint8 found = 0;
	items->GetItem(PMString(kLineCountItem, PMString::kDontTranslateDuringCall), aux, value, found);
	if (found)
		value.GetInt32(&lineCount);
	return lineCount;
}

// The kinds that a put's value names, in order; false when the value is not a list of
// enumerators of the table. Nothing is written then, rather than a shortened list.
bool ReadAdjustmentKinds(const ScriptData& value, std::vector<int32>& kinds)
{
	ScriptListData elements;
	if (value.GetList(elements) != kSuccess)
		return false;
	for (const ScriptData& element : elements) {
		ScriptID enumerator;
		if (element.GetEnumeration(&enumerator) != kSuccess)
			return false;
		const int32 kind = AdjustmentKindOf(enumerator);
		if (kind == kNoAdjustmentKind)
			return false;
		kinds.push_back(kind);
	}
	return true;
}

// Fills objects, a list of the rule's database, with the UIDs of a put's objects, in order; false
// when the value is not a list of script objects of that database.
bool ReadRuleObjects(const ScriptData& value, UIDList& objects)
{
	ScriptListData elements;
	if (value.GetList(elements) != kSuccess)
		return false;
	for (const ScriptData& element : elements) {
		InterfacePtr<IScript> object(element.QueryObject());
		if (!object || ::GetDataBase(object.get()) != objects.GetDataBase())
			return false;
		objects.Append(::GetUID(object.get()));
	}
	return true;
}

// A property request on one rule, as the steps after the common head need it.
struct RuleRequest {
	IScriptRequestData* fData;
	ScriptID fPropID;
	IScript* fScript;
	const IParvoRule* fRule;
	UIDRef fRuleRef;
	IParvoCmdUtils* fCmdUtils;  // nil when the companion provides none
};

}  // namespace

/** The script provider of a style's copyfit rules and of the rules' own properties. */
class ParvoRuleScriptProvider : public RepresentScriptProvider {
public:
	explicit ParvoRuleScriptProvider(IPMUnknown* boss) : RepresentScriptProvider(boss) {}
	virtual ~ParvoRuleScriptProvider() {}

	// Rules have no methods.
	ErrorCode HandleMethod(ScriptID methodID, IScriptRequestData* data, IScript* script) override;
	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	int32 GetNumObjects(const IScriptRequestData* data, IScript* parent) override;
	ErrorCode AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n, ScriptList& objects) override;

private:
	// Rules are counted and numbered in the style's rule order up to the first index at which
	// the style gives no rule.
	int32 CountRulesOfKind(const IParvoStyleData* style, const ScriptID& type) const;
	ErrorCode AppendNthRuleOfKind(const IParvoStyleData* style, int32 n, ScriptList& objects, const ScriptID& type) const;

	ErrorCode GetRuleProperty(const RuleRequest& request);
	ErrorCode PutRuleProperty(const RuleRequest& request);
	ErrorCode PutAdjustments(const RuleRequest& request, const ScriptData& value, const UIDRef& styleRef) const;
	ErrorCode PutRuleObjects(const RuleRequest& request, const ScriptData& value, const UIDRef& styleRef) const;
	ErrorCode PutLineCount(const RuleRequest& request, const ScriptData& value) const;
};

CREATE_PMINTERFACE(ParvoRuleScriptProvider, kParvoRuleScriptProviderImpl)

ErrorCode ParvoRuleScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*)
{
	return kFailure;
}

int32 ParvoRuleScriptProvider::GetNumObjects(const IScriptRequestData* data, IScript* parent)
{
	if (data == nil || parent == nil)
		return 0;
	InterfacePtr<IParvoStyleData> style(parent, IID_IPARVOSTYLEDATA);
	if (!style)
		return 0;
	const ScriptID type = data->GetDesiredObjectType();
	if (type == c_ParvoRule)
		return style->GetRuleCount();
	return CountRulesOfKind(style.get(), type);
}

ErrorCode ParvoRuleScriptProvider::AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n,
	ScriptList& objects)
{
	if (data == nil || parent == nil)
		return kFailure;
	InterfacePtr<IParvoStyleData> style(parent, IID_IPARVOSTYLEDATA);
	if (!style)
		return kFailure;
	const ScriptID type = data->GetDesiredObjectType();
	if (type != c_ParvoRule)
		return AppendNthRuleOfKind(style.get(), n, objects, type);
	if (n < 0 || n >= style->GetRuleCount())
		return kFailure;
	InterfacePtr<IPMUnknown> rule(style->QueryNthRule(n));
	if (!rule)
		return kFailure;
	return AppendRuleScript(rule.get(), objects);
}

int32 ParvoRuleScriptProvider::CountRulesOfKind(const IParvoStyleData* style, const ScriptID& type) const
{
	InterfacePtr<IParvoUtils> ruleUtils(UtilsBoss::QueryUtils<IParvoUtils>());
	if (!ruleUtils)
		return 0;
	const ClassID ruleClass = ruleUtils->GetRuleClassOfType(type);
	int32 count = 0;
	const int32 ruleCount = style->GetRuleCount();
	for (int32 i = 0; i < ruleCount; ++i) {
		InterfacePtr<IPMUnknown> rule(style->QueryNthRule(i));
		if (!rule)
			break;
		if (::GetClass(rule.get()) == ruleClass)
			++count;
	}
	return count;
}

ErrorCode ParvoRuleScriptProvider::AppendNthRuleOfKind(const IParvoStyleData* style, int32 n, ScriptList& objects,
	const ScriptID& type) const
{
	InterfacePtr<IParvoUtils> ruleUtils(UtilsBoss::QueryUtils<IParvoUtils>());
	if (!ruleUtils)
		return kFailure;
	const ClassID ruleClass = ruleUtils->GetRuleClassOfType(type);
	int32 passed = 0;
	const int32 ruleCount = style->GetRuleCount();
	for (int32 i = 0; i < ruleCount; ++i) {
		InterfacePtr<IPMUnknown> rule(style->QueryNthRule(i));
		if (!rule)
			break;
		if (::GetClass(rule.get()) != ruleClass)
			continue;
		if (passed == n)
			return AppendRuleScript(rule.get(), objects);
		++passed;
	}
	return kFailure;
}

ErrorCode ParvoRuleScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (script == nil)
		return kFailure;
	// Without rule data this is no rule: not even the base class's properties are served.
	InterfacePtr<IParvoRule> rule(script, IID_IPARVORULE);
	if (!rule)
		return kFailure;
	InterfacePtr<IParvoCmdUtils> cmdUtils(UtilsBoss::QueryUtils<IParvoCmdUtils>());
	const RuleRequest request = { data, propID, script, rule.get(), ::GetUIDRef(rule.get()), cmdUtils.get() };
	if (data->IsGetRequest())
		return GetRuleProperty(request);
	if (data->IsPutRequest())
		return PutRuleProperty(request);
	return kSuccess;
}

ErrorCode ParvoRuleScriptProvider::GetRuleProperty(const RuleRequest& request)
{
	ScriptData value;
	switch (request.fPropID.Get()) {
	case p_ParvoAdjustments:
		value = AdjustmentsValue(request.fRule);
		break;
	case p_ParvoRuleObjects:
		value = RuleObjectsValue(request.fRule);
		break;
	case p_ParvoLineCount:
		value.SetInt32(LineCountOf(request.fRuleRef));
		break;
	default:
		return RepresentScriptProvider::AccessProperty(request.fPropID, request.fData, request.fScript);
	}
	return request.fData->AppendReturnValue(request.fScript, request.fPropID, value);
}

ErrorCode ParvoRuleScriptProvider::PutRuleProperty(const RuleRequest& request)
{
	ScriptData value;
	const ErrorCode extracted = request.fData->ExtractRequestValue(request.fPropID, value);
	if (extracted != kSuccess)
		return extracted;
	InterfacePtr<IScript> style(static_cast<IScript*>(
		request.fScript->QueryParentAs(IID_ISCRIPT, request.fData->GetContext())));
	if (!style)
		return kFailure;
	switch (request.fPropID.Get()) {
	case p_ParvoAdjustments:
		return PutAdjustments(request, value, ::GetUIDRef(style.get()));
	case p_ParvoRuleObjects:
		return PutRuleObjects(request, value, ::GetUIDRef(style.get()));
	case p_ParvoLineCount:
		return PutLineCount(request, value);
	default:
		return RepresentScriptProvider::AccessProperty(request.fPropID, request.fData, request.fScript);
	}
}

ErrorCode ParvoRuleScriptProvider::PutAdjustments(const RuleRequest& request, const ScriptData& value,
	const UIDRef& styleRef) const
{
	std::vector<int32> kinds;
	if (!ReadAdjustmentKinds(value, kinds))
		return ParvoScriptErrors::ReportInvalidValue(request.fData, request.fPropID);
	InterfacePtr<IParvoUtils> ruleUtils(UtilsBoss::QueryUtils<IParvoUtils>());
	if (!ruleUtils || request.fCmdUtils == nil)
		return kFailure;
	std::vector<AdjustmentRecord> records(kinds.size());
	for (size_t i = 0; i < kinds.size(); ++i)
		ruleUtils->MakeAdjustment(&records[i], kinds[i]);
	// A copy, so that the companion never reads the list it is replacing.
	const UIDList objects(request.fRule->GetRuleObjects());
	return request.fCmdUtils->ModifyRule(styleRef, request.fRuleRef, objects, records);
}

ErrorCode ParvoRuleScriptProvider::PutRuleObjects(const RuleRequest& request, const ScriptData& value,
	const UIDRef& styleRef) const
{
	// Named by the rule's database rather than copied from the rule's list, so that the UIDs
	// stay readable even when the rule's list named none.
	UIDList objects(request.fRuleRef.GetDataBase());
	if (!ReadRuleObjects(value, objects))
		return ParvoScriptErrors::ReportInvalidValue(request.fData, request.fPropID);
	if (request.fCmdUtils == nil)
		return kFailure;
	const std::vector<AdjustmentRecord> records(request.fRule->GetAdjustments());
	return request.fCmdUtils->ModifyRule(styleRef, request.fRuleRef, objects, records);
}

ErrorCode ParvoRuleScriptProvider::PutLineCount(const RuleRequest& request, const ScriptData& value) const
{
	int32 lineCount = 0;
	if (value.GetInt32(&lineCount) != kSuccess)
		return ParvoScriptErrors::ReportInvalidValue(request.fData, request.fPropID);
	if (request.fCmdUtils == nil)
		return kFailure;
	// The companion gives no answer to this call, so nothing comes back to report.
	request.fCmdUtils->SetRuleDataItem(request.fRuleRef,
		PMString(kLineCountItem, PMString::kDontTranslateDuringCall), value);
	return kSuccess;
}
