// IParvoStyleCmdData of the modify-style command: notes each value set, so that the command
// changes only those.
#include "CPMUnknown.h"
#include "CompanionCalls.h"
#include "CompanionFactories.h"
#include "CompanionStore.h"
#include "IParvoStyleCmdData.h"

namespace companion {

// Each setter logs its value and fills one optional slot of this boss's command record. Nothing
// reaches the style until ModifyStyleCmd::Do, and setting a slot twice keeps the last value. None
// of the setters has a fault point.
class ParvoStyleCmdData : public CPMUnknown<IParvoStyleCmdData> {
public:
	// fKey is taken at construction because the destructor runs when the boss may no longer answer
	// host::Boss::From. Forget drops this boss's command record and any attribute entries kept
	// under it.
	explicit ParvoStyleCmdData(IPMUnknown* boss)
		: CPMUnknown<IParvoStyleCmdData>(boss), fKey(host::Boss::From(boss)) {}
	// The command's record goes with its data.
	virtual ~ParvoStyleCmdData() { Store::Get().Forget(fKey); }

	void SetStyleName(const PMString& name) override;
	// These six fill fWriteOnly[kCwsi] to fWriteOnly[kCgsx], which Do copies into the style's
	// description. ParvoStyleData has no getter for them.
	void SetCwsi(const PMReal& v) override { Set(Command().fWriteOnly[kCwsi], v, "IParvoStyleCmdData::SetCwsi"); }
	void SetCwsx(const PMReal& v) override { Set(Command().fWriteOnly[kCwsx], v, "IParvoStyleCmdData::SetCwsx"); }
	void SetClsi(const PMReal& v) override { Set(Command().fWriteOnly[kClsi], v, "IParvoStyleCmdData::SetClsi"); }
	void SetClsx(const PMReal& v) override { Set(Command().fWriteOnly[kClsx], v, "IParvoStyleCmdData::SetClsx"); }
	void SetCgsi(const PMReal& v) override { Set(Command().fWriteOnly[kCgsi], v, "IParvoStyleCmdData::SetCgsi"); }
	void SetCgsx(const PMReal& v) override { Set(Command().fWriteOnly[kCgsx], v, "IParvoStyleCmdData::SetCgsx"); }

	// Each attribute has a min setter and a max setter. Nothing here sets the step, so Do never
	// changes fStep.
	void SetMinFS(const PMReal& v) override { Set(Command().fMin[kFS], v, "IParvoStyleCmdData::SetMinFS"); }
	void SetMaxFS(const PMReal& v) override { Set(Command().fMax[kFS], v, "IParvoStyleCmdData::SetMaxFS"); }
	void SetMinLE(const PMReal& v) override { Set(Command().fMin[kLE], v, "IParvoStyleCmdData::SetMinLE"); }
	void SetMaxLE(const PMReal& v) override { Set(Command().fMax[kLE], v, "IParvoStyleCmdData::SetMaxLE"); }
	void SetMinTR(const PMReal& v) override { Set(Command().fMin[kTR], v, "IParvoStyleCmdData::SetMinTR"); }
	void SetMaxTR(const PMReal& v) override { Set(Command().fMax[kTR], v, "IParvoStyleCmdData::SetMaxTR"); }
	void SetMinHS(const PMReal& v) override { Set(Command().fMin[kHS], v, "IParvoStyleCmdData::SetMinHS"); }
	void SetMaxHS(const PMReal& v) override { Set(Command().fMax[kHS], v, "IParvoStyleCmdData::SetMaxHS"); }
	void SetMinSB(const PMReal& v) override { Set(Command().fMin[kSB], v, "IParvoStyleCmdData::SetMinSB"); }
	void SetMaxSB(const PMReal& v) override { Set(Command().fMax[kSB], v, "IParvoStyleCmdData::SetMaxSB"); }
	void SetMinSA(const PMReal& v) override { Set(Command().fMin[kSA], v, "IParvoStyleCmdData::SetMinSA"); }
	void SetMaxSA(const PMReal& v) override { Set(Command().fMax[kSA], v, "IParvoStyleCmdData::SetMaxSA"); }
	void SetMinWS(const PMReal& v) override { Set(Command().fMin[kWS], v, "IParvoStyleCmdData::SetMinWS"); }
	void SetMaxWS(const PMReal& v) override { Set(Command().fMax[kWS], v, "IParvoStyleCmdData::SetMaxWS"); }
	void SetMinLS(const PMReal& v) override { Set(Command().fMin[kLS], v, "IParvoStyleCmdData::SetMinLS"); }
	void SetMaxLS(const PMReal& v) override { Set(Command().fMax[kLS], v, "IParvoStyleCmdData::SetMaxLS"); }
	void SetMinGS(const PMReal& v) override { Set(Command().fMin[kGS], v, "IParvoStyleCmdData::SetMinGS"); }
	void SetMaxGS(const PMReal& v) override { Set(Command().fMax[kGS], v, "IParvoStyleCmdData::SetMaxGS"); }
	void SetMinAL(const PMReal& v) override { Set(Command().fMin[kAL], v, "IParvoStyleCmdData::SetMinAL"); }
	void SetMaxAL(const PMReal& v) override { Set(Command().fMax[kAL], v, "IParvoStyleCmdData::SetMaxAL"); }
	void SetMinTF(const PMReal& v) override { Set(Command().fMin[kTF], v, "IParvoStyleCmdData::SetMinTF"); }
	void SetMaxTF(const PMReal& v) override { Set(Command().fMax[kTF], v, "IParvoStyleCmdData::SetMaxTF"); }
	void SetMinMF(const PMReal& v) override { Set(Command().fMin[kMF], v, "IParvoStyleCmdData::SetMinMF"); }
	void SetMaxMF(const PMReal& v) override { Set(Command().fMax[kMF], v, "IParvoStyleCmdData::SetMaxMF"); }
	void SetMinBF(const PMReal& v) override { Set(Command().fMin[kBF], v, "IParvoStyleCmdData::SetMinBF"); }
	void SetMaxBF(const PMReal& v) override { Set(Command().fMax[kBF], v, "IParvoStyleCmdData::SetMaxBF"); }

private:
	// Const yet returns a writable record, because the data lives in the Store and not in this
	// object. The record is created on first call.
	CommandRecord& Command() const { return Store::Get().Command(fKey); }
	// Static, because it writes only to the slot it is handed and to the log.
	static void Set(std::optional<PMReal>& slot, const PMReal& value, const char* call);

	const IPMUnknown* fKey;
};

// An empty name still counts as set, and Do applies it.
void ParvoStyleCmdData::SetStyleName(const PMString& name)
{
	LogCall("IParvoStyleCmdData::SetStyleName", FormatString(name));
	Command().fName = name;
}

// The value is logged before it is stored, so the log shows each value even when the same slot is
// set again.
void ParvoStyleCmdData::Set(std::optional<PMReal>& slot, const PMReal& value, const char* call)
{
	LogCall(call, FormatReal(value));
	slot = value;
}

}  // namespace companion

host::ImplementationRecord companion::ParvoStyleCmdDataRecord()
{
	return MakeImplementationRecord<ParvoStyleCmdData>(kParvoStyleCmdDataImpl);
}
