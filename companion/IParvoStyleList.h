// IParvoStyleList: the copyfit styles of a workspace and its current style.
#pragma once

#include "IPMUnknown.h"
#include "ParvoCompanionID.h"
#include "UID.h"

class IParvoStyleList : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOSTYLELIST };

	virtual int32 GetStyleCount() const = 0;
	virtual UID GetNthStyleUID(int32 n) const = 0;
	// kInvalidUID when the workspace has no current style.
	virtual UID GetCurrentStyleUID() const = 0;
};
