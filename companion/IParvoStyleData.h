// IParvoStyleData: the data of one copyfit style: its name, the minimum, maximum and step of each
// of its thirteen attributes, and its rules.
#pragma once

#include "IPMUnknown.h"
#include "PMReal.h"
#include "PMString.h"
#include "ParvoCompanionID.h"

// A read-only view of a style: every change goes through a modify-style command, whose data
// interface mirrors the minimum and maximum getters here.
class IParvoStyleData : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IPARVOSTYLEDATA };

	// Changed only through IParvoStyleCmdData::SetStyleName.
	virtual const PMString& GetStyleName() const = 0;

	// Minimum and maximum come back as const references; a caller that keeps one after releasing
	// this interface copies it first.
	virtual const PMReal& GetMinFS() const = 0;
	virtual const PMReal& GetMaxFS() const = 0;
	// Each step comes back by value and has no setter in IParvoStyleCmdData.
	virtual PMReal GetStepFS() const = 0;
	virtual const PMReal& GetMinLE() const = 0;
	virtual const PMReal& GetMaxLE() const = 0;
	virtual PMReal GetStepLE() const = 0;
	virtual const PMReal& GetMinTR() const = 0;
	virtual const PMReal& GetMaxTR() const = 0;
	virtual PMReal GetStepTR() const = 0;
	virtual const PMReal& GetMinHS() const = 0;
	virtual const PMReal& GetMaxHS() const = 0;
	virtual PMReal GetStepHS() const = 0;
	virtual const PMReal& GetMinSB() const = 0;
	virtual const PMReal& GetMaxSB() const = 0;
	virtual PMReal GetStepSB() const = 0;
	virtual const PMReal& GetMinSA() const = 0;
	virtual const PMReal& GetMaxSA() const = 0;
	virtual PMReal GetStepSA() const = 0;
	virtual const PMReal& GetMinWS() const = 0;
	virtual const PMReal& GetMaxWS() const = 0;
	virtual PMReal GetStepWS() const = 0;
	virtual const PMReal& GetMinLS() const = 0;
	virtual const PMReal& GetMaxLS() const = 0;
	virtual PMReal GetStepLS() const = 0;
	virtual const PMReal& GetMinGS() const = 0;
	virtual const PMReal& GetMaxGS() const = 0;
	virtual PMReal GetStepGS() const = 0;
	virtual const PMReal& GetMinAL() const = 0;
	virtual const PMReal& GetMaxAL() const = 0;
	virtual PMReal GetStepAL() const = 0;
	virtual const PMReal& GetMinTF() const = 0;
	virtual const PMReal& GetMaxTF() const = 0;
	virtual PMReal GetStepTF() const = 0;
	virtual const PMReal& GetMinMF() const = 0;
	virtual const PMReal& GetMaxMF() const = 0;
	virtual PMReal GetStepMF() const = 0;
	virtual const PMReal& GetMinBF() const = 0;
	virtual const PMReal& GetMaxBF() const = 0;
	virtual PMReal GetStepBF() const = 0;

	// Bounds the indices given to QueryNthRule; rules are read one at a time, and the caller
	// releases each answer.
	virtual int32 GetRuleCount() const = 0;
	// The rule at index, with one reference, or nil.
	virtual IPMUnknown* QueryNthRule(int32 index) const = 0;
};
