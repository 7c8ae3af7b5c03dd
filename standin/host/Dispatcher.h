// Dispatcher: the host's scripting engine as far as providers see it. It routes each request by
// ScriptingModel and calls the provider in the host's order. Exceptions from a provider pass
// through to the caller unchanged.
#pragma once

#include <map>
#include <string>

#include "IScriptProvider.h"
#include "RequestContext.h"
#include "ScriptData.h"

namespace host {

class ScriptRequest;

class Dispatcher {
public:
	Dispatcher() = default;
	Dispatcher(const Dispatcher&) = delete;
	Dispatcher& operator=(const Dispatcher&) = delete;
	// Gives up the providers: release them before the session that made them is reset.
	~Dispatcher() = default;

	// Makes one boss of every provider class that ScriptingModel declares and keeps it, so that
	// the reference accounting of a request sees no new boss. false, naming the classes, when a
	// provider could not be made (requests routed to it answer kNoProviderError).
	bool CreateProviders(std::string* error = nil);
	void ReleaseProviders();
	IScriptProvider* Provider(ClassID providerBoss) const;  // no reference passed; nil if none

	// Property access: kNoProviderError without a route; the declared access is enforced first
	// (a put of a read-only property answers kPropertyReadOnlyError, a get of a write-only one
	// kPropertyWriteOnlyError, and no provider is called). Then PreAccessProperty,
	// AccessProperty and PostAccessProperty on the object: Access is skipped when Pre fails, Post
	// is called whenever Pre answered, and the answer is the first non-zero of the three. An
	// exception out of any of them passes at once: no Post follows it.
	// A get answers the one value the provider appended for (object, property); none leaves
	// value empty, more than one answers kFailure.
	ErrorCode GetProperty(IScript* object, ScriptID property, const RequestContext& context, ScriptData& value);
	ErrorCode SetProperty(IScript* object, ScriptID property, const ScriptData& value, const RequestContext& context);

	// Collections: GetNumObjects and AppendNthObject with a get request whose desired object type
	// is elementType. GetElement answers kFailure when the provider appended other than one object.
	ErrorCode CountElements(IScript* parent, ScriptID elementType, const RequestContext& context, int32& count);
	ErrorCode GetElement(IScript* parent, ScriptID elementType, int32 n, const RequestContext& context, InterfacePtr<IScript>& element);
	// Methods: HandleMethod of the provider of the object's type, with a request that is neither
	// a get nor a put.
	ErrorCode CallMethod(IScript* object, ScriptID method, const RequestContext& context);

private:
	// The provider that serves the request, or the host's answer when there is none or the
	// declared access refuses it.
	ErrorCode RouteProperty(IScript* object, ScriptID property, const RequestContext& context, bool put, IScriptProvider** provider) const;
	ErrorCode RouteCollection(IScript* parent, ScriptID elementType, const RequestContext& context, IScriptProvider** provider) const;
	static ErrorCode AccessProperty(IScriptProvider* provider, IScript* object, ScriptID property, ScriptRequest& request);

	std::map<ClassID, InterfacePtr<IScriptProvider>> fProviders;
};

}  // namespace host
