// The script provider of rule-data items: the named data items that the companion keeps on each
// copyfit rule. Items live in no host database, so each listed item is a host proxy that keeps a
// snapshot of the item's name and value; reads answer from that snapshot, and a write of the
// value goes through the companion's command utilities.
#include <vector>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "IParvoCmdUtils.h"
#include "IParvoRuleItems.h"
#include "IParvoScriptDataProxy.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "PlugIn.h"
#include "ProxyParentHolder.h"
#include "ScriptData.h"
#include "ScriptUtils.h"
#include "UtilsBoss.h"

namespace {

// The kinds of value that scripts can name, and their enumerators.
const struct {
	ScriptData::ScriptDataType fKind;
	ScriptID fEnumerator;
} kValueKinds[] = {
	{ScriptData::s_boolean, en_ParvoValueBoolean},
	{ScriptData::s_string, en_ParvoValueString},
	{ScriptData::s_int16, en_ParvoValueInt16},
	{ScriptData::s_int32, en_ParvoValueInt32},
	{ScriptData::s_real, en_ParvoValueReal},
	{ScriptData::s_file, en_ParvoValueFile},
};

// The enumerator of value's kind; the empty value for a kind that scripts cannot name.
ScriptData ValueKindOf(const ScriptData& value)
{
	ScriptData kind;
	for (const auto& entry : kValueKinds) {
		if (entry.fKind != value.GetType())
			continue;
		kind.SetEnumeration(entry.fEnumerator);
		break;
	}
	return kind;
}

}  // namespace

/** The script provider of a rule's data items and of their name, value kind and value. */
class ParvoRuleDataScriptProvider : public RepresentScriptProvider {
public:
	explicit ParvoRuleDataScriptProvider(IPMUnknown* boss) : RepresentScriptProvider(boss) {}
	virtual ~ParvoRuleDataScriptProvider() {}

	// Rule-data items have no methods.
	ErrorCode HandleMethod(ScriptID methodID, IScriptRequestData* data, IScript* script) override;
	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	int32 GetNumObjects(const IScriptRequestData* data, IScript* parent) override;
	ErrorCode AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n, ScriptList& objects) override;

private:
	ErrorCode GetItemProperty(ScriptID propID, IScriptRequestData* data, IScript* script);
	ErrorCode PutItemProperty(ScriptID propID, IScriptRequestData* data, IScript* script);
	ErrorCode PutItemValue(IScriptRequestData* data, IScript* script, const ScriptData& value) const;
};

CREATE_PMINTERFACE(ParvoRuleDataScriptProvider, kParvoRuleDataScriptProviderImpl)

ErrorCode ParvoRuleDataScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*)
{
	return kFailure;
}

int32 ParvoRuleDataScriptProvider::GetNumObjects(const IScriptRequestData*, IScript* parent)
{
	InterfacePtr<IParvoRuleItems> items(parent, IID_IPARVORULEITEMS);
	if (!items)
		return 0;
	std::vector<PMString> names;
	items->GetItemNames(names);
	return static_cast<int32>(names.size());
}

ErrorCode ParvoRuleDataScriptProvider::AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n,
	ScriptList& objects)
{
	if (data == nil || parent == nil)
		return kFailure;
	if (data->GetDesiredObjectType() != c_ParvoRuleData)
		return kFailure;
	InterfacePtr<IParvoRuleItems> items(parent, IID_IPARVORULEITEMS);
	if (!items)
		return kFailure;
	// The names come first, so that an index outside them makes no proxy at all.
	std::vector<PMString> names;
	items->GetItemNames(names);
	if (n < 0 || n >= static_cast<int32>(names.size()))
		return kIndexOutOfRangeError;
	const PMString& name = names[static_cast<size_t>(n)];

	InterfacePtr<ScriptUtils> scriptUtils(UtilsBoss::QueryUtils<ScriptUtils>());
	if (!scriptUtils)
		return kFailure;
	InterfacePtr<IScript> proxy(
		scriptUtils->CreateProxyScriptObject(data->GetContext(), kParvoRuleDataProxyBoss, c_ParvoRuleData, parent, n));
	if (!proxy)
		return kFailure;
	InterfacePtr<ProxyParentHolder> parentHolder(proxy.get(), IID_IPROXYPARENTHOLDER);
	if (!parentHolder)
		return kFailure;
	parentHolder->SetParent(parent);
	InterfacePtr<IParvoScriptDataProxy> snapshot(proxy.get(), IID_IPARVOSCRIPTDATAPROXY);
	if (!snapshot)
		return kFailure;
	// The found flag is not consulted: a name without a value keeps the empty value.
	ScriptData aux;
	ScriptData value;
	uint8 found = 0;
	items->GetItem(name, aux, value, found);
	// Stored before the proxy enters the list, so that no one sees a proxy without its snapshot.
	snapshot->Set(name, value);
	objects.push_back(proxy);
	return kSuccess;
}

ErrorCode ParvoRuleDataScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	if (data == nil || script == nil)
		return kFailure;
	if (data->IsGetRequest())
		return GetItemProperty(propID, data, script);
	if (data->IsPutRequest())
		return PutItemProperty(propID, data, script);
	return kSuccess;
}

ErrorCode ParvoRuleDataScriptProvider::GetItemProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	// Without a snapshot this is no rule-data item: not even the base class's properties are served.
	InterfacePtr<IParvoScriptDataProxy> snapshot(script, IID_IPARVOSCRIPTDATAPROXY);
	if (!snapshot)
		return kFailure;
	ScriptData value;
	switch (propID.Get()) {
	case p_Name:
		value.SetPMString(snapshot->GetName());
		break;
	case p_ParvoRuleDataType:
		value = ValueKindOf(snapshot->GetValue());
		break;
	case p_ParvoRuleDataValue:
		value = snapshot->GetValue();
		break;
	default:
		return RepresentScriptProvider::AccessProperty(propID, data, script);
	}
	return data->AppendReturnValue(script, propID, value);
}

ErrorCode ParvoRuleDataScriptProvider::PutItemProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	ScriptData value;
	const ErrorCode extracted = data->ExtractRequestValue(propID, value);
	if (extracted != kSuccess)
		return extracted;
	switch (propID.Get()) {
	case p_Name:
	case p_ParvoRuleDataType:
		// Read-only: the host refuses these puts before they reach a provider.
		return kSuccess;
	case p_ParvoRuleDataValue:
		return PutItemValue(data, script, value);
	default:
		return RepresentScriptProvider::AccessProperty(propID, data, script);
	}
}

// Writes the value to the companion's item of the snapshot's name on the item's rule. The
// snapshot keeps the value it was listed with; listing the rule again shows the new one.
ErrorCode ParvoRuleDataScriptProvider::PutItemValue(IScriptRequestData* data, IScript* script,
	const ScriptData& value) const
{
	InterfacePtr<ProxyParentHolder> parentHolder(script, IID_IPROXYPARENTHOLDER);
	if (!parentHolder)
		return kParvoRuleDataNoHolderError;
	InterfacePtr<IParvoScriptDataProxy> snapshot(script, IID_IPARVOSCRIPTDATAPROXY);
	if (!snapshot)
		return kParvoRuleDataNoHolderError;
	InterfacePtr<IScript> rule(static_cast<IScript*>(script->QueryParentAs(IID_ISCRIPT, data->GetContext())));
	if (!rule)
		return kParvoRuleDataNoHolderError;
	InterfacePtr<IParvoCmdUtils> cmdUtils(UtilsBoss::QueryUtils<IParvoCmdUtils>());
	if (!cmdUtils)
		return kFailure;
	// The companion gives no answer to this call, so nothing comes back to report.
	cmdUtils->SetRuleDataItem(::GetUIDRef(rule.get()), snapshot->GetName(), value);
	return kSuccess;
}
