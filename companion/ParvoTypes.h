// Records that cross between this plug-in and the companion. Both sides must agree on these
// layouts byte for byte.
#pragma once

#include <memory>

#include "PMReal.h"
#include "PMTypes.h"

// One adjustment of a rule: a kind 0..7 first, the rest the companion's. Made only by
// IParvoUtils::MakeAdjustment.
struct AdjustmentRecord {
	int32 fKind;
	uint8 fOpaque[28];
};
static_assert(sizeof(AdjustmentRecord) == 32, "AdjustmentRecord is 32 bytes");

// The ten preference fields after the nine reals (IParvoPrefsData): three 16-bit values, two
// 32-bit values, five 16-bit values, with the companion's padding.
struct ParvoPrefsFlags {
	int16 fFlag1;
	int16 fFlag2;
	int16 fFlag3;
	uint8 fUnset1[2];
	int32 fValue1;
	int32 fValue2;
	int16 fFlag4;
	int16 fFlag5;
	int16 fFlag6;
	int16 fFlag7;
	int16 fFlag8;
	uint8 fUnset2[2];
};
static_assert(sizeof(ParvoPrefsFlags) == 28, "ParvoPrefsFlags is 28 bytes");

// An opaque 4-byte preference reference (the host's ScriptRefConverter reads and writes it).
using ParvoRef = uint32;
static_assert(sizeof(ParvoRef) == 4, "a preference reference is 4 bytes");

// Walks the entries of an attribute map: Next before each entry, then, after each true answer,
// GetEntry.
class AttrMapIterator {
public:
	// Moves onto the next entry: non-zero while there is one.
	virtual bool16 Next() = 0;
	virtual void GetEntry(int32* key, PMReal* value) const = 0;

protected:
	// Not virtual: the companion's interface has no destructor slot. The shared pointer's
	// deleter, made by the companion with the iterator, destroys the concrete iterator.
	~AttrMapIterator() = default;
};
using AttrMapIteratorPtr = std::shared_ptr<AttrMapIterator>;
