// HostSession: the host for one test or one run of the host program. Start brings the host up
// as it is when a script runs: its own classes, the companion, the loaded module registered
// under the plug-in ID the host gave it, the module's resource definitions and the provider
// bosses.
//
// The host's implementations log their calls (host::calllog), the arguments they record in the
// order they are given and written as host::calllog says, as
//   ScriptUtils::CreateProxyScriptObject(<context>, 0x<class>, '<type>', <parent's UID>, <index>)
//   ScriptUtils::QueryWorkspace(<script's UID>, <context>)
//   ScriptRefConverter::AppendRefValue('<id>', <reference>, <flags>)
//   ScriptErrorUtils::SetMissingValueError('<id>')
//   ScriptErrorUtils::SetInvalidValueError('<id>')
//   TextAttributeAccess::QueryTextAttribute(<which>, 0x<attribute class>, 0x<interface>)
//   TextAttributeAccess::ApplyTextAttribute(0x<attribute class>)
//   ProxyParentHolder::SetParent(<parent's UID>)
//   IScript::QueryParentAs(0x<interface>, <context>)      of a persistent object's script object
// and ask these fault points: ScriptUtils::CreateProxyScriptObject (null), ScriptUtils::
// QueryWorkspace (null), ScriptRefConverter::ExtractRefValue (error: its code; null: 1),
// TextAttributeAccess::QueryTextAttribute (null), TextAttributeAccess::ApplyTextAttribute (as
// ExtractRefValue). A failing call changes nothing.
#pragma once

#include <string>

#include "Dispatcher.h"
#include "ErrorStringService.h"
#include "IScript.h"
#include "InterfacePtr.h"
#include "PlugIn.h"

namespace host {

// The ID the host gives this plug-in.
constexpr PluginID kParvoPluginIDAsGiven = 0x118000;

struct HostOptions {
	bool withCompanion = true;
};

class HostSession {
public:
	// Resets the run time (session, faults, call log, scripting model, companion), registers the
	// host's own classes, installs the companion unless told not to, loads the module next to the
	// executable, has the plug-in register, loads its resource file and creates the provider
	// bosses. Throws std::runtime_error with the reason when any of that fails.
	static HostSession& Start(const HostOptions& options = HostOptions());
	// The started session; throws std::logic_error before the first Start.
	static HostSession& Current();

	PlugIn* GetPlugIn() const { return fPlugIn; }
	// The ID under which the host had the plug-in register.
	PluginID GetPluginID() const { return kParvoPluginIDAsGiven; }
	// A new boss of the plug-in's error-string service, as the host finds it: the class of its
	// resources that has an IErrorStringService the plug-in registered; nil when there is none.
	InterfacePtr<IErrorStringService> QueryErrorStringService() const;
	Dispatcher& GetDispatcher() { return fDispatcher; }
	// The provider classes that the resources declare and the module does not make; empty when
	// every provider is there.
	const std::string& GetProviderProblems() const { return fProviderProblems; }
	// The provider boss's IScriptProvider, or nil; no reference is passed.
	IScriptProvider* Provider(ClassID providerBoss) const { return fDispatcher.Provider(providerBoss); }

	// A workspace is a database of its own with one kDocBoss object.
	UIDRef NewWorkspace(const std::string& name);
	UIDRef NewText(const UIDRef& workspace);
	UIDRef NewSwatch(const UIDRef& workspace, const std::string& name);
	// The script object of a persistent object, with one reference.
	InterfacePtr<IScript> ScriptOf(const UIDRef& object) const;

	HostSession(const HostSession&) = delete;
	HostSession& operator=(const HostSession&) = delete;

private:
	HostSession() = default;
	void Reset();
	void Load(const HostOptions& options);

	PlugIn* fPlugIn = nil;
	Dispatcher fDispatcher;
	std::string fProviderProblems;
};

}  // namespace host
