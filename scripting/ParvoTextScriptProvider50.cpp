// The direct provider of a text's copyfit attributes ('qvCh' character, 'qvPa' paragraph) for
// scripts of version 5.x: a get reads the attribute from the text, a put applies a new one to the
// text at once. The value is the copyfit attribute list (ParvoAttrList.h).
#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "IParvoAttrMap.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ParvoAttrList.h"
#include "ParvoID.h"
#include "PlugIn.h"
#include "ScriptUtils.h"
#include "TextAttributeAccess.h"
#include "UtilsBoss.h"

/** Serves 'qvCh' and 'qvPa' on the host's text objects; keeps nothing between requests. */
class ParvoTextScriptProvider50 : public CScriptProvider {
public:
	explicit ParvoTextScriptProvider50(IPMUnknown* boss) : CScriptProvider(boss) {}
	virtual ~ParvoTextScriptProvider50() {}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;

private:
	ErrorCode AccessTextAttribute(ScriptID propID, IScriptRequestData* data, IScript* script);
	ErrorCode GetTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data, IScript* script,
		const TextAttributeAccess* access);
	ErrorCode PutTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data,
		TextAttributeAccess* access);
};

CREATE_PMINTERFACE(ParvoTextScriptProvider50, kParvoTextScriptProvider50Impl)

ErrorCode ParvoTextScriptProvider50::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	switch (propID.Get()) {
	case p_ParvoCharAttr:
	case p_ParvoParaAttr:
		return AccessTextAttribute(propID, data, script);
	default:
		return CScriptProvider::AccessProperty(propID, data, script);
	}
}

ErrorCode ParvoTextScriptProvider50::AccessTextAttribute(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	// Outside the context the host allows, the property is declined quietly: the text is not
	// even looked at, and no error is recorded.
	{
		InterfacePtr<ScriptUtils> scriptUtils(UtilsBoss::QueryUtils<ScriptUtils>());
		if (!scriptUtils || !scriptUtils->TestRequestContext(data->GetContext()))
			return kFailure;
	}

	// A text without attribute access is refused before the request's value is looked at.
	InterfacePtr<TextAttributeAccess> access(script, IID_ITEXTATTRIBUTEACCESS);
	if (!access)
		return kNoTextAttributeAccessError;

	const ClassID attrClass = ParvoAttrList::AttrClassOf(propID);
	if (attrClass == kInvalidClass)
		return kFailure;

	if (data->IsPutRequest())
		return PutTextAttribute(propID, attrClass, data, access.get());
	if (data->IsGetRequest())
		return GetTextAttribute(propID, attrClass, data, script, access.get());
	return kFailure;
}

ErrorCode ParvoTextScriptProvider50::GetTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data,
	IScript* script, const TextAttributeAccess* access)
{
	InterfacePtr<IParvoAttrMap> attribute(
		static_cast<IParvoAttrMap*>(access->QueryTextAttribute(0, attrClass, IID_IPARVOATTRMAP)));
	return data->AppendReturnValue(script, propID, ParvoAttrList::BuildFromMap(attribute.get()));
}

ErrorCode ParvoTextScriptProvider50::PutTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data,
	TextAttributeAccess* access)
{
	InterfacePtr<IParvoAttrMap> attribute;
	const ErrorCode result = ParvoAttrList::NewAttributeFromRequest(propID, attrClass, data, attribute);
	if (result != kSuccess)
		return result;

	// The new attribute replaces the text's attribute of its class, so an empty list clears it.
	return access->ApplyTextAttribute(attribute.get());
}
