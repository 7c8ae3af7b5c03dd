// CPMUnknown<I>: base of an implementation of interface I. It keeps the boss that aggregates it
// and forwards QueryInterface, AddRef and Release to the boss. No virtual destructor: the
// factory's destroy function decides how an object is freed.
#pragma once

#include "IPMUnknown.h"

template <class I>
class CPMUnknown : public I {
public:
	explicit CPMUnknown(IPMUnknown* boss) : fBoss(boss) {}

	IPMUnknown* QueryInterface(PMIID iid) const override { return fBoss->QueryInterface(iid); }
	void AddRef() const override { fBoss->AddRef(); }
	void Release() const override { fBoss->Release(); }

protected:
	IPMUnknown* fBoss;
};
