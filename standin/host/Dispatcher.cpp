// The dispatcher: routing by the scripting model, the host's refusals, and the calling order of
// provider entries.
#include "Dispatcher.h"

#include <cstdio>

#include "IScript.h"
#include "HostErrorCodes.h"
#include "ScriptRequest.h"
#include "ScriptingModel.h"
#include "host/Session.h"

namespace host {

bool Dispatcher::CreateProviders(std::string* error)
{
	// Releasing first makes a second call replace the set: emplace does not overwrite an existing
	// key, so stale providers would otherwise stay.
	ReleaseProviders();
	std::string missing;
	for (ClassID boss : ScriptingModel::Get().ProviderBosses()) {
		// The provider boss is kept in fProviders, so every later request reuses this one boss
		// instead of making a new one.
		InterfacePtr<IScriptProvider> provider(static_cast<IScriptProvider*>(Session::Get().CreateBoss(boss, IID_ISCRIPTPROVIDER)));
		if (provider == nil) {
			// Sixteen characters hold " 0x", up to eight hex digits and the terminator; class
			// 0x1234 appends " 0x1234".
			char text[16];
			std::snprintf(text, sizeof text, " 0x%X", boss);
			missing += text;
			// A missing provider does not stop the loop: the others are still made, and every
			// class that failed is named in the message.
			continue;
		}
		fProviders.emplace(boss, std::move(provider));
	}
	if (missing.empty())
		return true;
	// error may be nil; the answer is false either way.
	if (error != nil)
		*error = "cannot make the script providers of the classes" + missing;
	return false;
}

void Dispatcher::ReleaseProviders()
{
	fProviders.clear();
}

IScriptProvider* Dispatcher::Provider(ClassID providerBoss) const
{
	auto found = fProviders.find(providerBoss);
	// nil for a class without a provider; the raw pointer adds no reference.
	return found == fProviders.end() ? nil : found->second.get();
}

ErrorCode Dispatcher::RouteProperty(IScript* object, ScriptID property, const RequestContext& context, bool put, IScriptProvider** provider) const
{
	if (object == nil)
		return kFailure;
	// The route depends on the object's script type, the property and the request's version, so
	// one property can route differently per version.
	const std::optional<PropertyRoute> route = ScriptingModel::Get().RouteProperty(object->GetObjectScriptID(), property, context.GetVersion());
	if (!route)
		return kNoProviderError;
	// The declared access is checked before the provider lookup, so a refused put or get is
	// answered even when the provider is missing.
	if (put && route->access == kAccessReadOnly)
		return kPropertyReadOnlyError;
	if (!put && route->access == kAccessWriteOnly)
		return kPropertyWriteOnlyError;
	*provider = Provider(route->providerBoss);
	// *provider is written even when nil, and that case answers kNoProviderError.
	return *provider == nil ? kNoProviderError : kSuccess;
}

ErrorCode Dispatcher::RouteCollection(IScript* parent, ScriptID elementType, const RequestContext& context, IScriptProvider** provider) const
{
	if (parent == nil)
		return kFailure;
	const std::optional<ClassID> route = ScriptingModel::Get().RouteCollection(parent->GetObjectScriptID(), elementType, context.GetVersion());
	if (!route)
		return kNoProviderError;
	*provider = Provider(*route);
	return *provider == nil ? kNoProviderError : kSuccess;
}

// Post follows every Pre, so that a provider can give up what Pre took also when Pre or Access
// failed.
ErrorCode Dispatcher::AccessProperty(IScriptProvider* provider, IScript* object, ScriptID property, ScriptRequest& request)
{
	// Access runs only after a successful Pre, but Post runs in every case so it can undo what Pre
	// did.
	ErrorCode result = provider->PreAccessProperty(property, &request, object);
	if (result == kSuccess)
		result = provider->AccessProperty(property, &request, object);
	const ErrorCode post = provider->PostAccessProperty(property, &request, object);
	// The first failure wins: if Access answers an error and Post fails too, the caller sees
	// Access's error.
	return result != kSuccess ? result : post;
}

ErrorCode Dispatcher::GetProperty(IScript* object, ScriptID property, const RequestContext& context, ScriptData& value)
{
	// Clearing first means every failing path leaves value empty.
	value.Clear();
	IScriptProvider* provider = nil;
	ErrorCode result = RouteProperty(object, property, context, false, &provider);
	if (result != kSuccess)
		return result;
	ScriptRequest request = ScriptRequest::Get(context);
	result = AccessProperty(provider, object, property, request);
	if (result != kSuccess)
		return result;
	const ScriptData* answer = nil;
	// Only values appended for this very object and property count; anything else the provider
	// appended is ignored.
	for (const ScriptRequest::ReturnValue& returned : request.GetReturnValues()) {
		if (returned.script.get() != object || returned.id != property)
			continue;
		// A second matching value answers kFailure and leaves value empty.
		if (answer != nil)
			return kFailure;
		answer = &returned.value;
	}
	// No matching value still answers kSuccess, with value left empty.
	if (answer != nil)
		value = *answer;
	return kSuccess;
}

ErrorCode Dispatcher::SetProperty(IScript* object, ScriptID property, const ScriptData& value, const RequestContext& context)
{
	IScriptProvider* provider = nil;
	const ErrorCode result = RouteProperty(object, property, context, true, &provider);
	if (result != kSuccess)
		return result;
	ScriptRequest request = ScriptRequest::Put(property, value, context);
	return AccessProperty(provider, object, property, request);
}

ErrorCode Dispatcher::CountElements(IScript* parent, ScriptID elementType, const RequestContext& context, int32& count)
{
	// count stays zero on any routing failure.
	count = 0;
	IScriptProvider* provider = nil;
	const ErrorCode result = RouteCollection(parent, elementType, context, &provider);
	if (result != kSuccess)
		return result;
	ScriptRequest request(ScriptRequest::Kind::kGet, context);
	request.SetDesiredObjectType(elementType);
	// GetNumObjects returns a count with no error code, so routing is the only failure here.
	count = provider->GetNumObjects(&request, parent);
	return kSuccess;
}

ErrorCode Dispatcher::GetElement(IScript* parent, ScriptID elementType, int32 n, const RequestContext& context, InterfacePtr<IScript>& element)
{
	// Resetting first leaves element empty on every failing path.
	element.reset();
	IScriptProvider* provider = nil;
	ErrorCode result = RouteCollection(parent, elementType, context, &provider);
	if (result != kSuccess)
		return result;
	ScriptRequest request(ScriptRequest::Kind::kGet, context);
	request.SetDesiredObjectType(elementType);
	ScriptList objects;
	result = provider->AppendNthObject(&request, parent, n, objects);
	if (result != kSuccess)
		return result;
	// Zero objects or several both answer kFailure, even when the provider reported success.
	if (objects.size() != 1)
		return kFailure;
	element = objects.front();
	return kSuccess;
}

ErrorCode Dispatcher::CallMethod(IScript* object, ScriptID method, const RequestContext& context)
{
	if (object == nil)
		return kFailure;
	// A method is routed by the object's type alone; the method ID plays no part in choosing the
	// provider.
	const std::optional<ClassID> route = ScriptingModel::Get().RouteObject(object->GetObjectScriptID(), context.GetVersion());
	if (!route)
		return kNoProviderError;
	IScriptProvider* provider = Provider(*route);
	if (provider == nil)
		return kNoProviderError;
	// The request is neither a get nor a put, and HandleMethod's answer is returned unchanged.
	ScriptRequest request(ScriptRequest::Kind::kNeither, context);
	return provider->HandleMethod(method, &request, object);
}

}  // namespace host
