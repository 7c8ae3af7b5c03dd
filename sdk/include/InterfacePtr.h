// InterfacePtr<T>: the owning holder of one reference to an interface. It releases on every
// path out of its scope; copies add a reference of their own.
#pragma once

#include <utility>

#include "IPMUnknown.h"
#include "UID.h"

template <class T>
class InterfacePtr {
public:
	InterfacePtr() : fFace(nil) {}
	// Takes over a reference that the caller already owns (the answer of a Query... call).
	explicit InterfacePtr(T* alreadyReferenced) : fFace(alreadyReferenced) {}
	// Queries obj for iid; nil when obj is nil or lacks the interface.
	InterfacePtr(const IPMUnknown* obj, PMIID iid)
		: fFace(obj ? static_cast<T*>(obj->QueryInterface(iid)) : nil) {}
	// Instantiates the object of ref from its database for iid.
	InterfacePtr(const UIDRef& ref, PMIID iid) : fFace(static_cast<T*>(ref.Instantiate(iid))) {}
	InterfacePtr(const InterfacePtr& other) : fFace(other.fFace) { if (fFace) fFace->AddRef(); }
	InterfacePtr(InterfacePtr&& other) noexcept : fFace(other.fFace) { other.fFace = nil; }
	InterfacePtr& operator=(InterfacePtr other) noexcept { std::swap(fFace, other.fFace); return *this; }
	~InterfacePtr() { if (fFace) fFace->Release(); }

	T* get() const { return fFace; }
	T* operator->() const { return fFace; }
	explicit operator bool() const { return fFace != nil; }
	bool operator==(std::nullptr_t) const { return fFace == nil; }
	bool operator!=(std::nullptr_t) const { return fFace != nil; }

	// Gives up the reference without releasing it.
	T* forget() { T* face = fFace; fFace = nil; return face; }
	void reset(T* alreadyReferenced = nil) { InterfacePtr tmp(alreadyReferenced); std::swap(fFace, tmp.fFace); }

private:
	T* fFace;
};
