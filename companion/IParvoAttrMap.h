// IParvoAttrMap: the map of a copyfit text attribute, from a 32-bit key to a real.
#pragma once

#include "IPMUnknown.h"
#include "PMReal.h"
#include "ParvoCompanionID.h"
#include "ParvoTypes.h"

class IParvoAttrMap : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOATTRMAP };

	// Never empty; the caller drops it.
	virtual AttrMapIteratorPtr GetEntryIterator() const = 0;
	virtual void SetEntry(const int32& key, const PMReal& value) = 0;
};
