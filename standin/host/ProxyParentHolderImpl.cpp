// The host's ProxyParentHolder on proxy bosses: where a proxy script object keeps its parent. It
// keeps the parent's UIDRef in the boss's parent link, not a reference, as a proxy must not keep
// its parent alive; the host sets that link itself when it makes a proxy for a parent.
#include <cstdio>

#include "CPMUnknown.h"
#include "HostClasses.h"
#include "IScript.h"
#include "ObjectModel.h"
#include "ProxyParentHolder.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace host {

namespace {

class ProxyParentHolderImpl : public CPMUnknown<ProxyParentHolder> {
public:
	explicit ProxyParentHolderImpl(IPMUnknown* boss) : CPMUnknown<ProxyParentHolder>(boss) {}
	virtual ~ProxyParentHolderImpl() {}

	ErrorCode SetParent(IScript* parent) override
	{
		const UIDRef ref = GetUIDRef(parent);
		char call[64];
		std::snprintf(call, sizeof call, "ProxyParentHolder::SetParent(%u)", static_cast<unsigned>(ref.GetUID().Get()));
		calllog::Record(call);
		Boss::From(this)->SetParent(ref);
		return kSuccess;
	}

	IDataBase* GetParentDataBase() const override { return GetParentUIDRef().GetDataBase(); }
	const UIDRef& GetParentUIDRef() const override { return Boss::From(this)->GetParent(); }
};

}  // namespace

HOST_IMPLEMENTATION(ProxyParentHolderImpl, kProxyParentHolderImpl)

}  // namespace host
