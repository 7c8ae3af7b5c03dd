// The host's converter between 4-byte object references and script values. A reference is the
// UID of an object in the workspace of the script object; 0 refers to nothing.
#pragma once

#include "IPMUnknown.h"
#include "ScriptID.h"

class IScript;
class IScriptRequestData;

// An opaque 4-byte reference.
using ScriptRefValue = uint32;

class ScriptRefConverter : public IPMUnknown {
public:
	enum { kDefaultIID = IID_ISCRIPTREFCONVERTER };

	// Puts the script value of ref into the answer for property id of script: the referenced
	// object, or the enumerator 'none' for 0 or a reference to no object.
	virtual ErrorCode AppendRefValue(IScriptRequestData* data, IScript* script, const ScriptID& id,
		ScriptRefValue ref, int32 flags) const = 0;
	// Reads the request's value for id back into *ref: an object of the script object's
	// workspace, or 'none'. Other values answer an error and leave *ref unchanged.
	virtual ErrorCode ExtractRefValue(IScriptRequestData* data, IScript* script, const ScriptID& id,
		ScriptRefValue* ref) const = 0;
};

// The enumerator of "no object".
#define en_None 'none'
