// The script provider of the companion's copyfit styles: the styles of a workspace as a
// collection, and each style's name and the minimum, maximum and step of its thirteen attributes.
// Reads go to the style's data; writes go through a modify-style command of the companion, so
// that the companion makes the change itself.
#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "ICommand.h"
#include "IDataBase.h"
#include "IParvoCmdUtils.h"
#include "IParvoStyleCmdData.h"
#include "IParvoStyleData.h"
#include "IParvoStyleList.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "ParvoScriptErrors.h"
#include "PlugIn.h"
#include "ScriptUtils.h"
#include "UtilsBoss.h"

namespace {

using BoundReader = const PMReal& (IParvoStyleData::*)() const;
using StepReader = PMReal (IParvoStyleData::*)() const;
using RealWriter = void (IParvoStyleCmdData::*)(const PMReal& value);

// The script IDs of one attribute with the companion's getters and setters behind them.
struct Attribute {
	uint32 fMinID;
	uint32 fMaxID;
	uint32 fStepID;
	BoundReader fGetMin;
	BoundReader fGetMax;
	StepReader fGetStep;
	RealWriter fSetMin;
	RealWriter fSetMax;
};

#define PARVO_ATTRIBUTE(code) { p_ParvoMin##code, p_ParvoMax##code, p_ParvoStep##code, \
	&IParvoStyleData::GetMin##code, &IParvoStyleData::GetMax##code, &IParvoStyleData::GetStep##code, \
	&IParvoStyleCmdData::SetMin##code, &IParvoStyleCmdData::SetMax##code }

const Attribute kAttributes[] = {
	PARVO_ATTRIBUTE(FS), PARVO_ATTRIBUTE(LE), PARVO_ATTRIBUTE(TR), PARVO_ATTRIBUTE(HS),
	PARVO_ATTRIBUTE(SB), PARVO_ATTRIBUTE(SA), PARVO_ATTRIBUTE(WS), PARVO_ATTRIBUTE(LS),
	PARVO_ATTRIBUTE(GS), PARVO_ATTRIBUTE(AL), PARVO_ATTRIBUTE(TF), PARVO_ATTRIBUTE(MF),
	PARVO_ATTRIBUTE(BF),
};

#undef PARVO_ATTRIBUTE

// Values that scripts may set but never read back: the companion keeps them only on its commands.
struct WriteOnlyValue {
	uint32 fID;
	RealWriter fSet;
};

const WriteOnlyValue kWriteOnlyValues[] = {
	{ p_ParvoCwsi, &IParvoStyleCmdData::SetCwsi },
	{ p_ParvoCwsx, &IParvoStyleCmdData::SetCwsx },
	{ p_ParvoClsi, &IParvoStyleCmdData::SetClsi },
	{ p_ParvoClsx, &IParvoStyleCmdData::SetClsx },
	{ p_ParvoCgsi, &IParvoStyleCmdData::SetCgsi },
	{ p_ParvoCgsx, &IParvoStyleCmdData::SetCgsx },
};

// Reads the attribute value id of style into value; false when id names no readable attribute.
bool ReadAttribute(const IParvoStyleData* style, const ScriptID& id, ScriptData& value)
{
	for (const Attribute& attribute : kAttributes) {
		if (id == attribute.fMinID)
			value.SetPMReal((style->*attribute.fGetMin)());
		else if (id == attribute.fMaxID)
			value.SetPMReal((style->*attribute.fGetMax)());
		else if (id == attribute.fStepID)
			value.SetPMReal((style->*attribute.fGetStep)());
		else
			continue;
		return true;
	}
	return false;
}

// The command-data setter of the writable real id, or nil: the steps are computed by the
// companion and cannot be set.
RealWriter FindRealWriter(const ScriptID& id)
{
	for (const Attribute& attribute : kAttributes) {
		if (id == attribute.fMinID)
			return attribute.fSetMin;
		if (id == attribute.fMaxID)
			return attribute.fSetMax;
	}
	for (const WriteOnlyValue& writeOnly : kWriteOnlyValues) {
		if (id == writeOnly.fID)
			return writeOnly.fSet;
	}
	return nil;
}

// The host's utilities are always there; without them nothing holds and no workspace is found.
bool16 TestRequestContext(const RequestContext& context)
{
	InterfacePtr<ScriptUtils> scriptUtils(UtilsBoss::QueryUtils<ScriptUtils>());
	if (scriptUtils == nil)
		return kFalse;
	return scriptUtils->TestRequestContext(context);
}

IPMUnknown* QueryWorkspace(IScript* script, const RequestContext& context)
{
	InterfacePtr<ScriptUtils> scriptUtils(UtilsBoss::QueryUtils<ScriptUtils>());
	if (scriptUtils == nil)
		return nil;
	return scriptUtils->QueryWorkspace(script, context);
}

// The style list of the workspace that object belongs to, with one reference, or nil.
IParvoStyleList* QueryStyleList(const IScriptRequestData* data, IScript* object)
{
	InterfacePtr<IPMUnknown> workspace(QueryWorkspace(object, data->GetContext()));
	if (workspace == nil)
		return nil;
	return static_cast<IParvoStyleList*>(workspace->QueryInterface(IID_IPARVOSTYLELIST));
}

// The name a script sees. A script that asks for locale-independent answers gets the default
// style's key "[Default]" whatever the host's language, so that it can find that style anywhere;
// every other style keeps its stored name, which is never replaced by a translation.
PMString ScriptVisibleName(const IParvoStyleData* style, bool16 localeIndependent)
{
	if (!localeIndependent)
		return style->GetStyleName();
	PMString name(style->GetStyleName());
	if (name.IsTranslatable() && !name.HasTranslated())
		name.Translate();
	const PMString translatedDefault("[Default]", PMString::kTranslateDuringCall);
	if (translatedDefault.IsEqual(name, kTrue, kFalse))
		return PMString("[Default]", PMString::kDontTranslateDuringCall);
	return style->GetStyleName();
}

// A new modify-style command for the style of script, held by cmd, and its data with one
// reference; nil when either is missing (cmd then releases whatever was made, unprocessed).
IParvoStyleCmdData* QueryModifyStyleCmd(IScript* script, InterfacePtr<ICommand>& cmd)
{
	InterfacePtr<IParvoCmdUtils> cmdUtils(UtilsBoss::QueryUtils<IParvoCmdUtils>());
	if (cmdUtils == nil)
		return nil;
	cmd.reset(cmdUtils->CreateModifyStyleCmd(::GetUIDRef(script)));
	if (cmd == nil)
		return nil;
	return static_cast<IParvoStyleCmdData*>(cmd->QueryInterface(IID_IPARVOSTYLECMDDATA));
}

}  // namespace

/** The provider of copyfit style objects and of their collection under a workspace. */
class ParvoStyleScriptProvider : public RepresentScriptProvider {
public:
	explicit ParvoStyleScriptProvider(IPMUnknown* boss) : RepresentScriptProvider(boss) {}
	virtual ~ParvoStyleScriptProvider() {}

	ErrorCode HandleMethod(ScriptID methodID, IScriptRequestData* data, IScript* script) override;
	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	int32 GetNumObjects(const IScriptRequestData* data, IScript* parent) override;
	ErrorCode AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n, ScriptList& objects) override;

private:
	ErrorCode GetProperty(const ScriptID& propID, IScriptRequestData* data, IScript* script, bool16 localeIndependent);
	ErrorCode PutProperty(const ScriptID& propID, IScriptRequestData* data, IScript* script);
	ErrorCode PutName(const ScriptID& propID, IScriptRequestData* data, IScript* script, const ScriptData& value);
	ErrorCode PutReal(const ScriptID& propID, IScriptRequestData* data, IScript* script, const ScriptData& value);
	// A put of a property this provider does not write still makes (and drops) a modify-style
	// command before the base class answers, so it fails as any other put when none can be made.
	ErrorCode PutUnserved(const ScriptID& propID, IScriptRequestData* data, IScript* script);
};

CREATE_PMINTERFACE(ParvoStyleScriptProvider, kParvoStyleScriptProviderImpl)

ErrorCode ParvoStyleScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*)
{
	return kFailure;
}

ErrorCode ParvoStyleScriptProvider::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	const RequestContext context(data->GetContext());
	const bool16 localeIndependent = TestRequestContext(context);
	if (script == nil)
		return kFailure;
	// Every property of a style, the base class's included, needs the companion.
	InterfacePtr<IParvoCmdUtils> cmdUtils(UtilsBoss::QueryUtils<IParvoCmdUtils>());
	if (cmdUtils == nil)
		return kFailure;
	InterfacePtr<IPMUnknown> workspace(QueryWorkspace(script, context));
	if (workspace == nil)
		return kFailure;

	if (data->IsGetRequest())
		return GetProperty(propID, data, script, localeIndependent);
	if (data->IsPutRequest())
		return PutProperty(propID, data, script);
	return kSuccess;
}

ErrorCode ParvoStyleScriptProvider::GetProperty(const ScriptID& propID, IScriptRequestData* data, IScript* script,
	bool16 localeIndependent)
{
	InterfacePtr<IParvoStyleData> style(script, IID_IPARVOSTYLEDATA);
	if (style == nil)
		return kFailure;

	ScriptData value;
	switch (propID.Get()) {
	case p_Name:
		value.SetPMString(ScriptVisibleName(style.get(), localeIndependent));
		break;
	default:
		if (!ReadAttribute(style.get(), propID, value))
			return RepresentScriptProvider::AccessProperty(propID, data, script);
		break;
	}
	return data->AppendReturnValue(script, propID, value);
}

ErrorCode ParvoStyleScriptProvider::PutProperty(const ScriptID& propID, IScriptRequestData* data, IScript* script)
{
	ScriptData value;
	const ErrorCode extracted = data->ExtractRequestValue(propID, value);
	if (extracted != kSuccess)
		return extracted;

	switch (propID.Get()) {
	case p_Name:
		return PutName(propID, data, script, value);
	default:
		return PutReal(propID, data, script, value);
	}
}

ErrorCode ParvoStyleScriptProvider::PutName(const ScriptID& propID, IScriptRequestData* data, IScript* script,
	const ScriptData& value)
{
	// The name is stored as the script wrote it; "[Default]" stays the key, untranslated.
	PMString name;
	if (value.GetPMString(name) != kSuccess)
		return ParvoScriptErrors::ReportInvalidValue(data, propID);

	InterfacePtr<ICommand> cmd;
	InterfacePtr<IParvoStyleCmdData> cmdData(QueryModifyStyleCmd(script, cmd));
	if (cmdData == nil)
		return kFailure;
	cmdData->SetStyleName(name);
	return CmdUtils::ProcessCommand(cmd.get());
}

ErrorCode ParvoStyleScriptProvider::PutReal(const ScriptID& propID, IScriptRequestData* data, IScript* script,
	const ScriptData& value)
{
	const RealWriter setValue = FindRealWriter(propID);
	if (setValue == nil)
		return PutUnserved(propID, data, script);
	PMReal real(0.0);
	if (value.GetPMReal(&real) != kSuccess)
		return ParvoScriptErrors::ReportInvalidValue(data, propID);

	InterfacePtr<ICommand> cmd;
	InterfacePtr<IParvoStyleCmdData> cmdData(QueryModifyStyleCmd(script, cmd));
	if (cmdData == nil)
		return kFailure;
	(cmdData.get()->*setValue)(real);
	return CmdUtils::ProcessCommand(cmd.get());
}

ErrorCode ParvoStyleScriptProvider::PutUnserved(const ScriptID& propID, IScriptRequestData* data, IScript* script)
{
	{
		InterfacePtr<ICommand> cmd;
		InterfacePtr<IParvoStyleCmdData> cmdData(QueryModifyStyleCmd(script, cmd));
		if (cmdData == nil)
			return kFailure;
	}
	return RepresentScriptProvider::AccessProperty(propID, data, script);
}

int32 ParvoStyleScriptProvider::GetNumObjects(const IScriptRequestData* data, IScript* parent)
{
	// Every style counts, whatever object type the request names: styles have no subtypes.
	if (parent == nil)
		return 0;
	InterfacePtr<IParvoStyleList> styles(QueryStyleList(data, parent));
	if (styles == nil)
		return 0;
	return styles->GetStyleCount();
}

ErrorCode ParvoStyleScriptProvider::AppendNthObject(const IScriptRequestData* data, IScript* parent, int32 n,
	ScriptList& objects)
{
	if (parent == nil)
		return kFailure;
	if (n < 0 || n >= GetNumObjects(data, parent))
		return kIndexOutOfRangeError;

	InterfacePtr<IParvoStyleList> styles(QueryStyleList(data, parent));
	if (styles == nil)
		return kFailure;
	const UID styleUID = styles->GetNthStyleUID(n);
	IDataBase* db = ::GetDataBase(styles.get());
	if (db == nil)
		return kFailure;
	InterfacePtr<IScript> style(static_cast<IScript*>(db->InstantiateObject(styleUID, IID_ISCRIPT)));
	if (style == nil)
		return kFailure;
	objects.push_back(style);
	return kSuccess;
}
