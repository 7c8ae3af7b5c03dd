// The provider of a text's copyfit attributes ('qvCh' character, 'qvPa' paragraph) for scripts of
// version 6.0 on: both go through the host's text-attribute utility, which reports the text's
// attributes and applies what one property access sets as one host command after the access.
// The value is the copyfit attribute list (ParvoAttrList.h).
#include <memory>
#include <new>
#include <utility>

#include "CScriptProvider.h"
#include "IParvoAttrMap.h"
#include "IScript.h"
#include "IScriptRequestData.h"
#include "InterfacePtr.h"
#include "ParvoAttrList.h"
#include "ParvoID.h"
#include "PlugIn.h"
#include "ScriptUtils.h"
#include "TextAttrScriptUtility.h"
#include "UtilsBoss.h"

/** Serves 'qvCh' and 'qvPa' through a TextAttrScriptUtility that lives for one property access:
	made by PreAccessProperty, applied (on a put) and destroyed by PostAccessProperty, or dropped
	unapplied when an exception leaves AccessProperty. */
class ParvoTextScriptProvider60 : public CScriptProvider {
public:
	explicit ParvoTextScriptProvider60(IPMUnknown* boss) : CScriptProvider(boss) {}
	// A utility still held here belongs to an access that never reached its Post: it goes
	// without applying what it queued.
	virtual ~ParvoTextScriptProvider60() {}

	ErrorCode AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	ErrorCode PreAccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;
	ErrorCode PostAccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script) override;

private:
	ErrorCode AccessTextAttribute(ScriptID propID, IScriptRequestData* data, IScript* script);
	ErrorCode GetTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data, IScript* script);
	ErrorCode PutTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data);

	std::unique_ptr<TextAttrScriptUtility> fUtility;  // of the property access under way, or nil
};

CREATE_PMINTERFACE_RECORD(ParvoTextScriptProvider60, kParvoTextScriptProvider60Impl)

namespace {

/** Destroys the utility unless the access it guards answers: when an exception leaves the access
	instead, the host calls no PostAccessProperty, and the utility would otherwise keep its
	reference on the text and what it queued until the next access of some other text. (Told by
	the answer rather than by std::uncaught_exceptions, which does not see an exception thrown in
	another module that has a run-time library of its own.) */
class UtilityDroppedUnlessAnswered {
public:
	explicit UtilityDroppedUnlessAnswered(std::unique_ptr<TextAttrScriptUtility>& utility) : fUtility(utility) {}
	~UtilityDroppedUnlessAnswered()
	{
		if (!fAnswered)
			fUtility.reset();
	}
	UtilityDroppedUnlessAnswered(const UtilityDroppedUnlessAnswered&) = delete;
	UtilityDroppedUnlessAnswered& operator=(const UtilityDroppedUnlessAnswered&) = delete;

	ErrorCode Answer(ErrorCode result)
	{
		fAnswered = true;
		return result;
	}

private:
	std::unique_ptr<TextAttrScriptUtility>& fUtility;
	bool fAnswered = false;
};

}  // namespace

ErrorCode ParvoTextScriptProvider60::PreAccessProperty(ScriptID, IScriptRequestData* data, IScript* script)
{
	// Every access gets a fresh utility, also for the base class's properties, so that Post can
	// treat all puts alike. An older one is left over from an access whose Post never came: what
	// it queued is dropped, not applied to an object that is no longer being accessed.
	fUtility.reset(new (std::nothrow) TextAttrScriptUtility(script, data->GetContext(), nil));
	return kSuccess;
}

ErrorCode ParvoTextScriptProvider60::AccessProperty(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	UtilityDroppedUnlessAnswered guard(fUtility);
	switch (propID.Get()) {
	case p_ParvoCharAttr:
	case p_ParvoParaAttr:
		return guard.Answer(AccessTextAttribute(propID, data, script));
	default:
		return guard.Answer(CScriptProvider::AccessProperty(propID, data, script));
	}
}

ErrorCode ParvoTextScriptProvider60::PostAccessProperty(ScriptID, IScriptRequestData* data, IScript*)
{
	// The access ends here whatever happens, an exception out of the application included: the
	// utility goes with this scope. A put is applied whatever Access answered: the utility decides
	// what there is to apply. Without a utility (no Pre) a put has nothing to apply it with, which
	// must not pass for success.
	const std::unique_ptr<TextAttrScriptUtility> utility(std::move(fUtility));
	if (!data->IsPutRequest())
		return kSuccess;
	return utility ? utility->ApplyScriptCmd() : kFailure;
}

ErrorCode ParvoTextScriptProvider60::AccessTextAttribute(ScriptID propID, IScriptRequestData* data, IScript* script)
{
	// Outside the context the host allows, the property is declined quietly: nothing is read,
	// recorded or queued.
	{
		InterfacePtr<ScriptUtils> scriptUtils(UtilsBoss::QueryUtils<ScriptUtils>());
		if (!scriptUtils || !scriptUtils->TestRequestContext(data->GetContext()))
			return kFailure;
	}

	// The host skipped PreAccessProperty: there is no utility to read through or queue on.
	if (!fUtility)
		return kFailure;

	const ClassID attrClass = ParvoAttrList::AttrClassOf(propID);
	if (attrClass == kInvalidClass)
		return kFailure;

	if (data->IsPutRequest())
		return PutTextAttribute(propID, attrClass, data);
	if (data->IsGetRequest())
		return GetTextAttribute(propID, attrClass, data, script);
	return kFailure;
}

ErrorCode ParvoTextScriptProvider60::GetTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data,
	IScript* script)
{
	IAttrReport* reported = nil;
	const ErrorCode result = fUtility->GetAttributeReport(attrClass, reported);
	const InterfacePtr<IAttrReport> report(reported);
	if (result != kSuccess)
		return result;

	// No report, or one without a copyfit map, reads as a text without the attribute.
	const InterfacePtr<IParvoAttrMap> attribute(report.get(), IID_IPARVOATTRMAP);
	return data->AppendReturnValue(script, propID, ParvoAttrList::BuildFromMap(attribute.get()));
}

ErrorCode ParvoTextScriptProvider60::PutTextAttribute(ScriptID propID, ClassID attrClass, IScriptRequestData* data)
{
	InterfacePtr<IParvoAttrMap> attribute;
	const ErrorCode result = ParvoAttrList::NewAttributeFromRequest(propID, attrClass, data, attribute);
	if (result != kSuccess)
		return result;

	// Only queued: PostAccessProperty applies it together with whatever else this access sets.
	return fUtility->AddAttribute(attribute.get(), nil);
}
