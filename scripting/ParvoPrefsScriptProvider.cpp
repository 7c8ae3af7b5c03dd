// The script provider of the copyfit preferences object ('qvpr', reached through 'pqvp' on a
// workspace): the workspace's current copyfit style and the companion's preference fields. It
// keeps nothing: every get asks the companion at the moment of the request, every put goes
// through the companion's command utilities.
#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostIDs.h"
#include "IDataBase.h"
#include "IParvoCmdUtils.h"
#include "IParvoPrefsData.h"
#include "IParvoStyleData.h"
#include "IParvoStyleList.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "ParvoScriptErrors.h"
#include "PlugIn.h"
#include "ScriptData.h"
#include "ScriptErrorUtils.h"
#include "ScriptRefConverter.h"
#include "ScriptUtils.h"
#include "UtilsBoss.h"

namespace {

// Every preference field of a workspace, in the shape SetPreferences takes them. The companion
// writes all fields in one call, so a put of one field hands back the others as just read.
struct PrefsFieldCopies {
	PMReal fReals[9];
	ParvoPrefsFlags fFlags = {};
	bool16 fQvch = kFalse;
	bool16 fTewr = kFalse;
	ParvoRef fQvtc = 0;
	ParvoRef fQvhc = 0;
	ParvoRef fQvwr = 0;
	int32 fLastValue = 0;
};

PrefsFieldCopies ReadPrefsFields(const IParvoPrefsData* prefs)
{
	PrefsFieldCopies copies;
	copies.fReals[0] = prefs->GetReal1();
	copies.fReals[1] = prefs->GetReal2();
	copies.fReals[2] = prefs->GetReal3();
	copies.fReals[3] = prefs->GetReal4();
	copies.fReals[4] = prefs->GetReal5();
	copies.fReals[5] = prefs->GetReal6();
	copies.fReals[6] = prefs->GetReal7();
	copies.fReals[7] = prefs->GetReal8();
	copies.fReals[8] = prefs->GetReal9();
	copies.fFlags.fFlag1 = prefs->GetFlag1();
	copies.fFlags.fFlag2 = prefs->GetFlag2();
	copies.fFlags.fFlag3 = prefs->GetFlag3();
	copies.fFlags.fValue1 = prefs->GetValue1();
	copies.fFlags.fValue2 = prefs->GetValue2();
	copies.fFlags.fFlag4 = prefs->GetFlag4();
	copies.fFlags.fFlag5 = prefs->GetFlag5();
	copies.fFlags.fFlag6 = prefs->GetFlag6();
	copies.fFlags.fFlag7 = prefs->GetFlag7();
	copies.fFlags.fFlag8 = prefs->GetFlag8();
	copies.fQvch = prefs->GetQvchFlag();
	copies.fTewr = prefs->GetTewrFlag();
	copies.fQvtc = prefs->GetQvtcValue();
	copies.fQvhc = prefs->GetQvhcValue();
	copies.fQvwr = prefs->GetQvwrValue();
	copies.fLastValue = prefs->GetLastValue();
	return copies;
}

// The workspace of script, with one reference, or nil.
IPMUnknown* QueryWorkspaceOf(IScriptRequestData* data, IScript* script)
{
	InterfacePtr<ScriptUtils> scriptUtils(UtilsBoss::QueryUtils<ScriptUtils>());
	if (!scriptUtils)
		return nil;
	return scriptUtils->QueryWorkspace(script, data->GetContext());
}

ErrorCode MissingValueError(IScriptRequestData* data, const ScriptID& propID)
{
	InterfacePtr<ScriptErrorUtils> errorUtils(UtilsBoss::QueryUtils<ScriptErrorUtils>());
	if (!errorUtils)
		return kFailure;
	return errorUtils->SetMissingValueError(data, propID);
}

// Fills value with the put's value for propID: 0, or the code of the missing-value error.
ErrorCode ExtractPutValue(IScriptRequestData* data, const ScriptID& propID, ScriptData& value)
{
	if (!data->HasRequestValue(propID))
		return MissingValueError(data, propID);
	if (data->ExtractRequestValue(propID, value) != kSuccess)
		return MissingValueError(data, propID);
	return kSuccess;
}

// 'qvsc' and 'qvvr' are declared to scripts but stand for no preference field.
bool IsUnboundField(const ScriptID& propID)
{
	return propID == p_ParvoQvsc || propID == p_ParvoQvvr;
}

// The copy of the reference field that propID addresses; 'qvlc' is a second name of 'qvhc'.
ParvoRef* RefFieldOf(const ScriptID& propID, PrefsFieldCopies& copies)
{
	if (propID == p_ParvoQvtc)
		return &copies.fQvtc;
	if (propID == p_ParvoQvwr)
		return &copies.fQvwr;
	return &copies.fQvhc;
}

// Writes the put's value into the addressed copy: 0, or the code that ends the put.
ErrorCode ReplaceField(const ScriptID& propID, const ScriptData& value, IScriptRequestData* data,
	IScript* script, PrefsFieldCopies& copies)
{
	if (propID == p_ParvoQvch || propID == p_ParvoTewr) {
		bool16* flag = propID == p_ParvoQvch ? &copies.fQvch : &copies.fTewr;
		// Writing the flag back unchanged would report a value the script never gave as stored.
		if (value.GetBoolean(flag) != kSuccess)
			return ParvoScriptErrors::ReportInvalidValue(data, propID);
		return kSuccess;
	}
	InterfacePtr<ScriptRefConverter> converter(UtilsBoss::QueryUtils<ScriptRefConverter>());
	if (!converter)
		return kFailure;
	return converter->ExtractRefValue(data, script, propID, RefFieldOf(propID, copies));
}

ErrorCode PutPrefsField(const ScriptID& propID, IScriptRequestData* data, IScript* script,
	IPMUnknown* workspace, const IParvoPrefsData* prefs)
{
	ScriptData value;
	const ErrorCode extracted = ExtractPutValue(data, propID, value);
	if (extracted != kSuccess)
		return extracted;
	if (IsUnboundField(propID) || prefs == nil)
		return kFailure;

	PrefsFieldCopies copies = ReadPrefsFields(prefs);
	const ErrorCode replaced = ReplaceField(propID, value, data, script, copies);
	if (replaced != kSuccess)
		return replaced;

	InterfacePtr<IParvoCmdUtils> cmdUtils(UtilsBoss::QueryUtils<IParvoCmdUtils>());
	if (!cmdUtils)
		return kFailure;
	return cmdUtils->SetPreferences(workspace, copies.fQvch, copies.fTewr, &copies.fQvtc,
		&copies.fQvhc, &copies.fQvwr, copies.fReals, &copies.fFlags, &copies.fLastValue);
}

ErrorCode GetRefField(const ScriptID& propID, IScriptRequestData* data, IScript* script,
	const IParvoPrefsData* prefs)
{
	// 'qvhc' and 'qvlc' are one field.
	ParvoRef ref;
	if (propID == p_ParvoQvtc)
		ref = prefs->GetQvtcValue();
	else if (propID == p_ParvoQvwr)
		ref = prefs->GetQvwrValue();
	else
		ref = prefs->GetQvhcValue();

	InterfacePtr<ScriptRefConverter> converter(UtilsBoss::QueryUtils<ScriptRefConverter>());
	if (!converter)
		return kFailure;
	// The converter puts the answer into the request itself, and answers whether it could.
	return converter->AppendRefValue(data, script, propID, ref, -1);
}

ErrorCode GetPrefsField(const ScriptID& propID, IScriptRequestData* data, IScript* script,
	const IParvoPrefsData* prefs)
{
	ScriptData value;
	if (IsUnboundField(propID))
		return data->AppendReturnValue(script, propID, value);
	if (prefs == nil)
		return kFailure;
	if (propID == p_ParvoQvch || propID == p_ParvoTewr) {
		value.SetBoolean(propID == p_ParvoQvch ? prefs->GetQvchFlag() : prefs->GetTewrFlag());
		return data->AppendReturnValue(script, propID, value);
	}
	return GetRefField(propID, data, script, prefs);
}

// Whether object is a copyfit style that may become workspace's current style: the companion
// would take any UID, so a frame's or another database's UID must be stopped here.
bool IsStyleOfWorkspace(IScript* object, IPMUnknown* workspace)
{
	InterfacePtr<IParvoStyleData> styleData(object, IID_IPARVOSTYLEDATA);
	if (!styleData)
		return false;
	const IDataBase* styleDB = GetDataBase(object);
	return styleDB != nil && styleDB == GetDataBase(workspace);
}

}  // namespace

/** Serves the copyfit preferences object and the current copyfit style of a workspace; declares
	the preferences object to its base, which serves 'pqvp' and everything else. A failure that
	would leave as the bare general failure 1 leaves as kParvoPrefsRequestFailedError, so that the
	script sees a message of the plug-in's. */
class ParvoPrefsScriptProvider : public PrefsScriptProvider {
public:
	explicit ParvoPrefsScriptProvider(IPMUnknown* boss);
	virtual ~ParvoPrefsScriptProvider() {}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;

private:
	ErrorCode AccessCurrentStyle(ScriptID propID, IScriptRequestData* data, IScript* script);
	ErrorCode AccessPrefsField(ScriptID propID, IScriptRequestData* data, IScript* script);
};

CREATE_PMINTERFACE(ParvoPrefsScriptProvider, kParvoPrefsScriptProviderImpl)

ParvoPrefsScriptProvider::ParvoPrefsScriptProvider(IPMUnknown* boss)
	: PrefsScriptProvider(boss)
{
	DefinePreference(ScriptID(c_ParvoPrefs), ScriptID(p_ParvoPrefs), ClassID(kPreferenceObjectBoss));
}

ErrorCode ParvoPrefsScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	ErrorCode result = kSuccess;
	switch (propID.Get()) {
	case p_ParvoCurrentStyle:
		result = AccessCurrentStyle(propID, data, script);
		break;
	case p_ParvoQvch:
	case p_ParvoTewr:
	case p_ParvoQvtc:
	case p_ParvoQvhc:
	case p_ParvoQvlc:
	case p_ParvoQvwr:
	case p_ParvoQvsc:
	case p_ParvoQvvr:
		result = AccessPrefsField(propID, data, script);
		break;
	default:
		result = PrefsScriptProvider::AccessProperty(propID, data, script);
		break;
	}
	return result == kFailure ? kParvoPrefsRequestFailedError : result;
}

ErrorCode ParvoPrefsScriptProvider::AccessCurrentStyle(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	InterfacePtr<IPMUnknown> workspace(QueryWorkspaceOf(data, script));
	if (!workspace)
		return kFailure;

	if (data->IsPutRequest()) {
		ScriptData value;
		const ErrorCode extracted = ExtractPutValue(data, propID, value);
		if (extracted != kSuccess)
			return extracted;
		InterfacePtr<IScript> style(value.QueryObject());
		if (!style || !IsStyleOfWorkspace(style.get(), workspace.get()))
			return ParvoScriptErrors::ReportInvalidValue(data, propID);
		InterfacePtr<IParvoCmdUtils> cmdUtils(UtilsBoss::QueryUtils<IParvoCmdUtils>());
		if (!cmdUtils)
			return kFailure;
		return cmdUtils->SetCurrentStyle(GetUIDRef(workspace.get()), GetUID(style.get()));
	}
	if (!data->IsGetRequest())
		return kFailure;

	InterfacePtr<IParvoStyleList> styleList(workspace.get(), IID_IPARVOSTYLELIST);
	if (!styleList)
		return kFailure;
	const UID current = styleList->GetCurrentStyleUID();
	if (current == kInvalidUID)
		return kFailure;
	const IDataBase* db = GetDataBase(workspace.get());
	if (db == nil)
		return kFailure;
	InterfacePtr<IScript> style(static_cast<IScript*>(db->InstantiateObject(current, IID_ISCRIPT)));
	if (!style)
		return kFailure;
	ScriptData value;
	value.SetObject(style.get());
	return data->AppendReturnValue(script, propID, value);
}

ErrorCode ParvoPrefsScriptProvider::AccessPrefsField(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	InterfacePtr<IPMUnknown> workspace(QueryWorkspaceOf(data, script));
	if (!workspace)
		return kFailure;
	// Absent preference data fails only the requests that read a field.
	InterfacePtr<IParvoPrefsData> prefs(workspace.get(), IID_IPARVOPREFSDATA);

	if (data->IsPutRequest())
		return PutPrefsField(propID, data, script, workspace.get(), prefs.get());
	if (data->IsGetRequest())
		return GetPrefsField(propID, data, script, prefs.get());
	return kFailure;
}
