// UtilsBoss: the host's boss of utility interfaces (its own and those plug-ins add).
#pragma once

#include "IPMUnknown.h"

class UtilsBoss {
public:
	// The utility interface iid with one reference, or nil when no loaded plug-in provides it.
	static IPMUnknown* QueryUtils(PMIID iid);

	template <class T>
	static T* QueryUtils() { return static_cast<T*>(QueryUtils(T::kDefaultIID)); }
};
