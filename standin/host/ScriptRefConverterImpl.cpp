// The host's ScriptRefConverter on the utilities boss. A reference is the UID of an object in the
// database of the script object's workspace; scripts see the object itself, or the enumerator
// 'none' for 0 and for a UID of no object.
#include "CPMUnknown.h"
#include "HostClasses.h"
#include "HostErrorCodes.h"
#include "HostObjects.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "ScriptRefConverter.h"
#include "host/Testing.h"

namespace host {

namespace {

class ScriptRefConverterImpl : public CPMUnknown<ScriptRefConverter> {
public:
	explicit ScriptRefConverterImpl(IPMUnknown* boss) : CPMUnknown<ScriptRefConverter>(boss) {}
	virtual ~ScriptRefConverterImpl() {}

	ErrorCode AppendRefValue(IScriptRequestData* data, IScript* script, const ScriptID& id,
		ScriptRefValue ref, int32 flags) const override
	{
		calllog::Record("ScriptRefConverter::AppendRefValue(" + ScriptIDText(id) + ", " + std::to_string(ref) + ", " +
			std::to_string(flags) + ")");
		ScriptData value;
		InterfacePtr<IScript> object(QueryReferenced(script, ref));
		if (object == nil)
			value.SetEnumeration(en_None);
		else
			value.SetObject(object.get());
		return data->AppendReturnValue(script, id, value);
	}

	ErrorCode ExtractRefValue(IScriptRequestData* data, IScript* script, const ScriptID& id,
		ScriptRefValue* ref) const override
	{
		if (auto code = faults::HitAsError("ScriptRefConverter::ExtractRefValue"))
			return *code;
		ScriptData value;
		const ErrorCode extracted = data->ExtractRequestValue(id, value);
		if (extracted != kSuccess)
			return extracted;
		ScriptID enumerator;
		if (value.GetEnumeration(&enumerator) == kSuccess && enumerator == en_None) {
			*ref = 0;
			return kSuccess;
		}
		const UID uid = UIDInWorkspaceOf(script, value);
		if (uid == kInvalidUID) {
			data->SetRequestError(id, kInvalidScriptValueError);
			return kInvalidScriptValueError;
		}
		*ref = uid.Get();
		return kSuccess;
	}

private:
	static const IDataBase* WorkspaceDataBase(const IScript* script)
	{
		const Boss* workspace = FindWorkspace(script);
		return workspace == nil ? nil : workspace->GetDatabase();
	}

	// The script object of the object that ref names, with one reference, or nil.
	static IScript* QueryReferenced(const IScript* script, ScriptRefValue ref)
	{
		const IDataBase* db = WorkspaceDataBase(script);
		if (db == nil || ref == 0)
			return nil;
		return static_cast<IScript*>(db->InstantiateObject(UID(ref), IID_ISCRIPT));
	}

	// The UID of the object that value holds when it lives in script's workspace, else kInvalidUID.
	static UID UIDInWorkspaceOf(const IScript* script, const ScriptData& value)
	{
		InterfacePtr<IScript> object(value.QueryObject());
		if (object == nil)
			return kInvalidUID;
		const IDataBase* db = WorkspaceDataBase(script);
		if (db == nil || GetDataBase(object.get()) != db)
			return kInvalidUID;
		return GetUID(object.get());
	}
};

}  // namespace

HOST_IMPLEMENTATION(ScriptRefConverterImpl, kScriptRefConverterImpl)

}  // namespace host
