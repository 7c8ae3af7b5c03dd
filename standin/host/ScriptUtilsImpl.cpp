// The host's ScriptUtils on the utilities boss: the request-context test, proxy script objects
// and the workspace of a script object.
#include <cstdio>

#include "CPMUnknown.h"
#include "HostClasses.h"
#include "HostObjects.h"
#include "IScript.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "ScriptUtils.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace host {

namespace {

class ScriptUtilsImpl : public CPMUnknown<ScriptUtils> {
public:
	explicit ScriptUtilsImpl(IPMUnknown* boss) : CPMUnknown<ScriptUtils>(boss) {}
	virtual ~ScriptUtilsImpl() {}

	bool16 TestRequestContext(const RequestContext& context) const override
	{
		// The answer is the context's own locale-independence test, passed through unchanged.
		return context.IsLocaleIndependent();
	}

	IScript* CreateProxyScriptObject(const RequestContext& context, ClassID bossClass,
		const ScriptID& objectType, IScript* parent, int32 index) const override
	{
		char call[64];
		// The argument text goes into a 64-byte buffer, so snprintf cuts longer text short in the
		// logged line.
		std::snprintf(call, sizeof call, "0x%X, %s, %u, %d)", static_cast<unsigned>(bossClass),
			ScriptIDText(objectType).c_str(), static_cast<unsigned>(GetUID(parent).Get()), static_cast<int>(index));
		calllog::Record("ScriptUtils::CreateProxyScriptObject(" + calllog::ContextText(context) + ", " + call);
		// The call is logged before the fault point, so it is recorded even when an armed fault
		// makes it answer nil.
		if (faults::Hit("ScriptUtils::CreateProxyScriptObject"))
			return nil;
		// The boss is created for IID_ISCRIPT; a class that yields no IScript answers nil before
		// any type or parent is set.
		InterfacePtr<IScript> proxy(static_cast<IScript*>(Session::Get().CreateBoss(bossClass, IID_ISCRIPT)));
		if (proxy == nil)
			return nil;
		proxy->SetObjectType(objectType);
		// The proxy starts out parented; its ProxyParentHolder reads this link.
		Boss::From(proxy.get())->SetParent(GetUIDRef(parent));
		// forget hands the reference over, so the caller owns the proxy and must release it.
		return proxy.forget();
	}

	IPMUnknown* QueryWorkspace(IScript* script, const RequestContext& context) const override
	{
		calllog::Record("ScriptUtils::QueryWorkspace(" + std::to_string(GetUID(script).Get()) + ", " +
			calllog::ContextText(context) + ")");
		if (faults::Hit("ScriptUtils::QueryWorkspace"))
			return nil;
		Boss* workspace = FindWorkspace(script);
		if (workspace == nil)
			return nil;
		// The AddRef gives the caller a reference to release, as a Query method's answer does.
		workspace->AddRef();
		return workspace;
	}
};

}  // namespace

HOST_IMPLEMENTATION(ScriptUtilsImpl, kScriptUtilsImpl)

}  // namespace host
