// IParvoPrefsData on a workspace: reads the workspace's 25 preference fields.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IParvoPrefsData.h"
#include "ObjectModel.h"

namespace companion {

// Every getter logs its own name and then reads this workspace's record in the Store. That record
// is created empty on first read, so a workspace never given preferences reports the
// value-initialized Preferences. None of these getters has a fault point.
class ParvoPrefsData : public CPMUnknown<IParvoPrefsData> {
public:
	explicit ParvoPrefsData(IPMUnknown* boss) : CPMUnknown<IParvoPrefsData>(boss) {}
	virtual ~ParvoPrefsData() {}

	// GetReal1 to GetReal9 map to fReals[0] to fReals[8]. The returned reference points into the
	// Store's map entry, which std::map keeps in place as other records are added, but which
	// Reset's Clear removes.
	const PMReal& GetReal1() const override { return Real(0, "IParvoPrefsData::GetReal1"); }
	const PMReal& GetReal2() const override { return Real(1, "IParvoPrefsData::GetReal2"); }
	const PMReal& GetReal3() const override { return Real(2, "IParvoPrefsData::GetReal3"); }
	const PMReal& GetReal4() const override { return Real(3, "IParvoPrefsData::GetReal4"); }
	const PMReal& GetReal5() const override { return Real(4, "IParvoPrefsData::GetReal5"); }
	const PMReal& GetReal6() const override { return Real(5, "IParvoPrefsData::GetReal6"); }
	const PMReal& GetReal7() const override { return Real(6, "IParvoPrefsData::GetReal7"); }
	const PMReal& GetReal8() const override { return Real(7, "IParvoPrefsData::GetReal8"); }
	const PMReal& GetReal9() const override { return Real(8, "IParvoPrefsData::GetReal9"); }

	// These read the ParvoPrefsFlags that SetPreferences copies whole. fValue1 and fValue2 come
	// back as int32, the rest as int16.
	int16 GetFlag1() const override { return Prefs("IParvoPrefsData::GetFlag1").fFlags.fFlag1; }
	int16 GetFlag2() const override { return Prefs("IParvoPrefsData::GetFlag2").fFlags.fFlag2; }
	int16 GetFlag3() const override { return Prefs("IParvoPrefsData::GetFlag3").fFlags.fFlag3; }
	int32 GetValue1() const override { return Prefs("IParvoPrefsData::GetValue1").fFlags.fValue1; }
	int32 GetValue2() const override { return Prefs("IParvoPrefsData::GetValue2").fFlags.fValue2; }
	int16 GetFlag4() const override { return Prefs("IParvoPrefsData::GetFlag4").fFlags.fFlag4; }
	int16 GetFlag5() const override { return Prefs("IParvoPrefsData::GetFlag5").fFlags.fFlag5; }
	int16 GetFlag6() const override { return Prefs("IParvoPrefsData::GetFlag6").fFlags.fFlag6; }
	int16 GetFlag7() const override { return Prefs("IParvoPrefsData::GetFlag7").fFlags.fFlag7; }
	int16 GetFlag8() const override { return Prefs("IParvoPrefsData::GetFlag8").fFlags.fFlag8; }

	// These five, and GetLastValue, return the fields that SetPreferences copies from its pointer
	// arguments.
	bool16 GetQvchFlag() const override { return Prefs("IParvoPrefsData::GetQvchFlag").fQvch; }
	bool16 GetTewrFlag() const override { return Prefs("IParvoPrefsData::GetTewrFlag").fTewr; }
	ParvoRef GetQvtcValue() const override { return Prefs("IParvoPrefsData::GetQvtcValue").fQvtc; }
	ParvoRef GetQvhcValue() const override { return Prefs("IParvoPrefsData::GetQvhcValue").fQvhc; }
	ParvoRef GetQvwrValue() const override { return Prefs("IParvoPrefsData::GetQvwrValue").fQvwr; }

	int32 GetLastValue() const override { return Prefs("IParvoPrefsData::GetLastValue").fLastValue; }

private:
	const Preferences& Prefs(const char* call) const;
	// The index is not checked. The getters above pass only 0 to 8.
	const PMReal& Real(int index, const char* call) const { return Prefs(call).fReals[index]; }
};

// The log entry comes before the lookup, so each getter is logged once per call even while the
// record is still being created.
const Preferences& ParvoPrefsData::Prefs(const char* call) const
{
	LogCall(call);
	return Store::Get().Workspace(GetUIDRef(this)).fPreferences;
}

}  // namespace companion

host::ImplementationRecord companion::ParvoPrefsDataRecord()
{
	return MakeImplementationRecord<ParvoPrefsData>(kParvoPrefsDataImpl);
}
