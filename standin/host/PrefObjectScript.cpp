// The host's IScript of preference objects (kPreferenceObjectBoss): a proxy, made on request
// through ScriptUtils::CreateProxyScriptObject, that belongs to the workspace of its parent.
#include "CScript.h"
#include "HostClasses.h"
#include "IDataBase.h"
#include "InterfacePtr.h"
#include "ProxyParentHolder.h"

namespace host {

namespace {

class PrefObjectScript : public CProxyScript {
public:
	explicit PrefObjectScript(IPMUnknown* boss) : CProxyScript(boss) {}
	virtual ~PrefObjectScript() {}

	IDataBase* GetOwnerDataBase() const override
	{
		InterfacePtr<ProxyParentHolder> holder(fBoss, IID_IPROXYPARENTHOLDER);
		return holder == nil ? nil : holder->GetParentDataBase();
	}

	IPMUnknown* QueryParentAs(const PMIID& iid, const RequestContext&) const override
	{
		InterfacePtr<ProxyParentHolder> holder(fBoss, IID_IPROXYPARENTHOLDER);
		if (holder == nil)
			return nil;
		return holder->GetParentUIDRef().Instantiate(iid);
	}
};

}  // namespace

HOST_IMPLEMENTATION(PrefObjectScript, kPrefObjectScriptImpl)

}  // namespace host
