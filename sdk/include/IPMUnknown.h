// IPMUnknown: the root of every interface. References are counted per boss (the object that
// aggregates the implementations); every interface that a call gives carries one reference.
#pragma once

#include "HostIDs.h"
#include "PMTypes.h"

class IPMUnknown {
public:
	enum { kDefaultIID = IID_IPMUNKNOWN };

	// Answers the boss's implementation of iid with one reference, or nil.
	virtual IPMUnknown* QueryInterface(PMIID iid) const = 0;
	virtual void AddRef() const = 0;
	virtual void Release() const = 0;
};
