// The script object of a rule-data proxy. A rule-data item lives in no host database, so the
// host's proxy stands for it; this object gives the proxy its fixed type and reaches the item's
// rule through the host's parent holder.
#include "CScript.h"
#include "IDataBase.h"
#include "InterfacePtr.h"
#include "ParvoID.h"
#include "PlugIn.h"
#include "ProxyParentHolder.h"

/** The script object of one listed rule-data item. */
class ParvoRuleDataProxyScript : public CProxyScript {
public:
	explicit ParvoRuleDataProxyScript(IPMUnknown* boss) : CProxyScript(boss) {}
	virtual ~ParvoRuleDataProxyScript() {}

	// Always a rule-data item, whatever type the host set on the proxy.
	ScriptID GetObjectScriptID() const override;
	// The database of the item's rule.
	IDataBase* GetOwnerDataBase() const override;
	IPMUnknown* QueryParentAs(const PMIID& iid, const RequestContext& context) const override;
};

CREATE_PMINTERFACE(ParvoRuleDataProxyScript, kParvoRuleDataProxyScriptImpl)

ScriptID ParvoRuleDataProxyScript::GetObjectScriptID() const
{
	return c_ParvoRuleData;
}

IDataBase* ParvoRuleDataProxyScript::GetOwnerDataBase() const
{
	InterfacePtr<ProxyParentHolder> parentHolder(this, IID_IPROXYPARENTHOLDER);
	if (!parentHolder)
		return nil;
	return parentHolder->GetParentDataBase();
}

IPMUnknown* ParvoRuleDataProxyScript::QueryParentAs(const PMIID& iid, const RequestContext&) const
{
	InterfacePtr<ProxyParentHolder> parentHolder(this, IID_IPROXYPARENTHOLDER);
	if (!parentHolder)
		return nil;
	const UIDRef& parent = parentHolder->GetParentUIDRef();
	if (parent.GetDataBase() == nil)
		return nil;
	return parent.GetDataBase()->InstantiateObject(parent.GetUID(), iid);
}
