// The host's ProxyParentHolder on proxy bosses: where a proxy script object keeps its parent. It
// keeps the parent's UIDRef, not a reference, as a proxy must not keep its parent alive.
#include "CPMUnknown.h"
#include "HostClasses.h"
#include "IScript.h"
#include "ObjectModel.h"
#include "ProxyParentHolder.h"

namespace host {

namespace {

class ProxyParentHolderImpl : public CPMUnknown<ProxyParentHolder> {
public:
	explicit ProxyParentHolderImpl(IPMUnknown* boss) : CPMUnknown<ProxyParentHolder>(boss) {}
	virtual ~ProxyParentHolderImpl() {}

	ErrorCode SetParent(IScript* parent) override
	{
		fParent = GetUIDRef(parent);
		return kSuccess;
	}

	IDataBase* GetParentDataBase() const override { return fParent.GetDataBase(); }
	const UIDRef& GetParentUIDRef() const override { return fParent; }

private:
	UIDRef fParent;
};

}  // namespace

HOST_IMPLEMENTATION(ProxyParentHolderImpl, kProxyParentHolderImpl)

}  // namespace host
