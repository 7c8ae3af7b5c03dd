// IParvoStyleCmdData: the data of a modify-style command; what is set here is what the command
// changes.
#pragma once

#include "IPMUnknown.h"
#include "PMReal.h"
#include "PMString.h"
#include "ParvoCompanionID.h"

// Reached on a command made by IParvoCmdUtils::CreateModifyStyleCmd; set the wanted fields here
// before the command is processed, since the changes are made only then.
class IParvoStyleCmdData : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOSTYLECMDDATA };

	virtual void SetStyleName(const PMString& name) = 0;
	// The six values from Cwsi to Cgsx have setters only: IParvoStyleData has no getter for them,
	// so they can be written but not read back.
	virtual void SetCwsi(const PMReal& value) = 0;
	virtual void SetCwsx(const PMReal& value) = 0;
	virtual void SetClsi(const PMReal& value) = 0;
	virtual void SetClsx(const PMReal& value) = 0;
	virtual void SetCgsi(const PMReal& value) = 0;
	virtual void SetCgsx(const PMReal& value) = 0;

	// Minimum and maximum of each of the thirteen attributes, in IParvoStyleData's order; there is
	// no step setter, so this command cannot change a step.
	virtual void SetMinFS(const PMReal& value) = 0;
	virtual void SetMaxFS(const PMReal& value) = 0;
	virtual void SetMinLE(const PMReal& value) = 0;
	virtual void SetMaxLE(const PMReal& value) = 0;
	virtual void SetMinTR(const PMReal& value) = 0;
	virtual void SetMaxTR(const PMReal& value) = 0;
	virtual void SetMinHS(const PMReal& value) = 0;
	virtual void SetMaxHS(const PMReal& value) = 0;
	virtual void SetMinSB(const PMReal& value) = 0;
	virtual void SetMaxSB(const PMReal& value) = 0;
	virtual void SetMinSA(const PMReal& value) = 0;
	virtual void SetMaxSA(const PMReal& value) = 0;
	virtual void SetMinWS(const PMReal& value) = 0;
	virtual void SetMaxWS(const PMReal& value) = 0;
	virtual void SetMinLS(const PMReal& value) = 0;
	virtual void SetMaxLS(const PMReal& value) = 0;
	virtual void SetMinGS(const PMReal& value) = 0;
	virtual void SetMaxGS(const PMReal& value) = 0;
	virtual void SetMinAL(const PMReal& value) = 0;
	virtual void SetMaxAL(const PMReal& value) = 0;
	virtual void SetMinTF(const PMReal& value) = 0;
	virtual void SetMaxTF(const PMReal& value) = 0;
	virtual void SetMinMF(const PMReal& value) = 0;
	virtual void SetMaxMF(const PMReal& value) = 0;
	virtual void SetMinBF(const PMReal& value) = 0;
	virtual void SetMaxBF(const PMReal& value) = 0;
};
