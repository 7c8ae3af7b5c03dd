// IScriptProvider: what the host's scripting engine calls on a script provider.
#pragma once

#include <vector>

#include "IPMUnknown.h"
#include "InterfacePtr.h"
#include "ScriptID.h"

class IScript;
class IScriptRequestData;

// The host's result list of script objects; each entry holds a reference of its own.
using ScriptList = std::vector<InterfacePtr<IScript>>;

class IScriptProvider : public IPMUnknown {
public:
	enum { kDefaultIID = IID_ISCRIPTPROVIDER };

	virtual ErrorCode HandleMethod(ScriptID methodID, IScriptRequestData* data, IScript* script) = 0;
	virtual ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) = 0;
	// The host calls PreAccessProperty before and PostAccessProperty after each AccessProperty on
	// the same object.
	virtual ErrorCode PreAccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) = 0;
	virtual ErrorCode PostAccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) = 0;
	// The number of elements of parent's collection that the request asks for.
	virtual int32 GetNumObjects(const IScriptRequestData* data, IScript* parent) = 0;
	// Appends the n-th element of parent's collection to objects.
	virtual ErrorCode AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n, ScriptList& objects) = 0;
};
