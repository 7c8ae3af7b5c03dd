// UID: the identity of an object in a host database; UIDRef: a database with a UID;
// UIDList: UIDs of one database.
#pragma once

#include <vector>

#include "PMTypes.h"

class IDataBase;
class IPMUnknown;

class UID {
public:
	constexpr UID(uint32 id = 0) : fID(id) {}
	constexpr uint32 Get() const { return fID; }
	constexpr bool operator==(const UID& other) const { return fID == other.fID; }
	constexpr bool operator!=(const UID& other) const { return fID != other.fID; }
	constexpr bool operator<(const UID& other) const { return fID < other.fID; }

private:
	uint32 fID;
};

constexpr UID kInvalidUID = UID(0);

class UIDRef {
public:
	UIDRef() : fDB(nil), fUID(kInvalidUID) {}
	UIDRef(IDataBase* db, UID uid) : fDB(db), fUID(uid) {}

	IDataBase* GetDataBase() const { return fDB; }
	UID GetUID() const { return fUID; }
	bool operator==(const UIDRef& other) const { return fDB == other.fDB && fUID == other.fUID; }
	bool operator!=(const UIDRef& other) const { return !(*this == other); }

	// The object queried for iid, with one reference; nil without a database or object.
	IPMUnknown* Instantiate(PMIID iid) const;

private:
	IDataBase* fDB;
	UID fUID;
};

class UIDList {
public:
	explicit UIDList(IDataBase* db = nil) : fDB(db) {}

	IDataBase* GetDataBase() const { return fDB; }
	int32 Length() const { return static_cast<int32>(fUIDs.size()); }
	UID operator[](int32 i) const { return fUIDs.at(static_cast<size_t>(i)); }
	UIDRef GetRef(int32 i) const { return UIDRef(fDB, (*this)[i]); }
	void Clear() { fUIDs.clear(); }
	void Append(UID uid) { fUIDs.push_back(uid); }
	bool operator==(const UIDList& other) const { return fDB == other.fDB && fUIDs == other.fUIDs; }

private:
	IDataBase* fDB;
	std::vector<UID> fUIDs;
};
