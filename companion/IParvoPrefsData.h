// IParvoPrefsData: the copyfit preferences of a workspace, 25 fields in this order.
#pragma once

#include "IPMUnknown.h"
#include "PMReal.h"
#include "ParvoCompanionID.h"
#include "ParvoTypes.h"

class IParvoPrefsData : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOPREFSDATA };

	// The nine real-valued fields.
	virtual const PMReal& GetReal1() const = 0;
	virtual const PMReal& GetReal2() const = 0;
	virtual const PMReal& GetReal3() const = 0;
	virtual const PMReal& GetReal4() const = 0;
	virtual const PMReal& GetReal5() const = 0;
	virtual const PMReal& GetReal6() const = 0;
	virtual const PMReal& GetReal7() const = 0;
	virtual const PMReal& GetReal8() const = 0;
	virtual const PMReal& GetReal9() const = 0;

	// The ten fields of the ParvoPrefsFlags block.
	virtual int16 GetFlag1() const = 0;
	virtual int16 GetFlag2() const = 0;
	virtual int16 GetFlag3() const = 0;
	virtual int32 GetValue1() const = 0;
	virtual int32 GetValue2() const = 0;
	virtual int16 GetFlag4() const = 0;
	virtual int16 GetFlag5() const = 0;
	virtual int16 GetFlag6() const = 0;
	virtual int16 GetFlag7() const = 0;
	virtual int16 GetFlag8() const = 0;

	virtual bool16 GetQvchFlag() const = 0;
	virtual bool16 GetTewrFlag() const = 0;
	// The three references come back as values: the companion hands out the 4 bytes themselves.
	virtual ParvoRef GetQvtcValue() const = 0;
	virtual ParvoRef GetQvhcValue() const = 0;
	virtual ParvoRef GetQvwrValue() const = 0;

	// The 32-bit integer after the references.
	virtual int32 GetLastValue() const = 0;
};
