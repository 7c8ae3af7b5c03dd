// The host's own part of the object model: its implementation IDs, the registration records of
// its implementations, its classes, the scripting elements it declares itself and its
// translation table. RegisterHostClasses sets all of that up in an empty session, before any
// plug-in is loaded.
#pragma once

#include <string>

#include "PlugIn.h"
#include "ScriptID.h"
#include "host/Session.h"

namespace host {

// The plug-in ID under which the host registers its own implementations.
constexpr PluginID kHostPluginID = 0;

// Host implementations that no plug-in names (those that plug-ins name are in HostIDs.h).
constexpr ImplementationID kScriptUtilsImpl = 0x00007860;
constexpr ImplementationID kScriptErrorUtilsImpl = 0x00007861;
constexpr ImplementationID kScriptRefConverterImpl = 0x00007862;
constexpr ImplementationID kWorkspaceScriptImpl = 0x00007863;
constexpr ImplementationID kTextAttributeAccessImpl = 0x00007864;
constexpr ImplementationID kPrefObjectScriptImpl = 0x00007865;

// The host's name property of its own objects.
constexpr ScriptID kHostNameProperty = 'pnam';

void RegisterHostClasses();

// A four-character code as the host writes it in its logs: 'pnam'.
std::string ScriptIDText(const ScriptID& id);

}  // namespace host

// Defines the registration record of a host implementation, right after its class, inside
// namespace host (the host's counterpart of the plug-in shell's CREATE_PMINTERFACE).
#define HOST_IMPLEMENTATION(ClassName, ImplID) \
	ImplementationRecord Get##ClassName##Record() \
	{ \
		return ImplementationRecord{kHostPluginID, ImplID, PMFactory::Create<ClassName>, \
			PMFactory::Destroy<ClassName>, PMFactory::Size<ClassName>, nil, nil, nil}; \
	}
