// ScriptID: a four-character code naming an object type, a property, a method or an enumerator.
// The first character is in the high byte, so 'pnam' is 0x706E616D.
#pragma once

#include "PMTypes.h"

class ScriptID {
public:
	constexpr ScriptID(uint32 id = 0) : fID(id) {}
	constexpr uint32 Get() const { return fID; }
	constexpr bool operator==(const ScriptID& other) const { return fID == other.fID; }
	constexpr bool operator!=(const ScriptID& other) const { return fID != other.fID; }
	constexpr bool operator<(const ScriptID& other) const { return fID < other.fID; }

private:
	uint32 fID;
};

constexpr ScriptID kInvalidScriptID = ScriptID(0);
