// IDataBase: a host object database. It keeps its persistent objects by UID; it is not
// reference counted, and a pointer to it carries no reference.
#pragma once

#include "IPMUnknown.h"
#include "UID.h"

class IDataBase {
public:
	// The object of uid queried for iid, with one reference; nil when there is no such object
	// or it lacks the interface.
	virtual IPMUnknown* InstantiateObject(UID uid, PMIID iid) const = 0;

protected:
	~IDataBase() = default;
};
