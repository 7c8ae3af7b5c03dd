// The host's scripting utilities (a utility interface, UtilsBoss::QueryUtils).
#pragma once

#include "IPMUnknown.h"
#include "RequestContext.h"
#include "ScriptID.h"

class IScript;

class ScriptUtils : public IPMUnknown {
public:
	enum { kDefaultIID = IID_ISCRIPTUTILS };

	// The host's test of a request's context: holds when the script asked for locale-independent
	// answers.
	virtual bool16 TestRequestContext(const RequestContext& context) const = 0;
	// A new proxy script object on a boss of bossClass, of objectType, whose parent is parent;
	// with one reference, or nil.
	virtual IScript* CreateProxyScriptObject(const RequestContext& context, ClassID bossClass,
		const ScriptID& objectType, IScript* parent, int32 index) const = 0;
	// The workspace that script belongs to, with one reference, or nil.
	virtual IPMUnknown* QueryWorkspace(IScript* script, const RequestContext& context) const = 0;
};
