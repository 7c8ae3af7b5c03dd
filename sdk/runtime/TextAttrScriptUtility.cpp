// TextAttrScriptUtility: reports a text's attributes, queues new ones and applies the queue as
// one command.
#include "TextAttrScriptUtility.h"

#include <cstdio>
#include <string>

#include "HostErrorCodes.h"
#include "IScript.h"
#include "InterfacePtr.h"
#include "ObjectModel.h"
#include "TextAttributeAccess.h"
#include "host/Session.h"

#include "host/Testing.h"

// Logs the call, asks the fault point, and only then takes a reference on script, which the
// destructor gives back. The second object is logged but never kept.
TextAttrScriptUtility::TextAttrScriptUtility(IScript* script, const RequestContext& context, IScript* second)
	: fScript(script), fContext(context)
{
	// The second object is written as its UID, or as "nil" when none is given.
	const std::string secondText = second == nil ? "nil" : std::to_string(GetUID(second).Get());
	host::calllog::Record("TextAttrScriptUtility::TextAttrScriptUtility(" + std::to_string(GetUID(script).Get()) +
		", " + host::calllog::ContextText(context) + ", " + secondText + ")");
	// Asked before the reference is taken: a throw here leaves nothing to give back.
	host::faults::Hit("TextAttrScriptUtility::TextAttrScriptUtility");
	if (fScript != nil)
		fScript->AddRef();
}

TextAttrScriptUtility::~TextAttrScriptUtility()
{
	// Gives back the references of attributes still queued. ApplyScriptCmd empties the queue, so
	// only attributes added since the last apply are released here.
	for (IPMUnknown* attribute : fQueued)
		attribute->Release();
	if (fScript != nil)
		fScript->Release();
}

ErrorCode TextAttrScriptUtility::GetAttributeReport(ClassID attrClass, IAttrReport*& report) const
{
	// Cleared first so that each early return, fault or missing access leaves the caller with nil.
	report = nil;
	if (auto code = host::faults::HitAsError("TextAttrScriptUtility::GetAttributeReport"))
		return *code;
	InterfacePtr<TextAttributeAccess> access(fScript, IID_ITEXTATTRIBUTEACCESS);
	if (access == nil)
		return kNoTextAttributeAccessError;
	// The query's result is passed on as it is: kSuccess is returned even when it is nil.
	report = static_cast<IAttrReport*>(access->QueryTextAttribute(0, attrClass, IID_IATTRREPORT));
	return kSuccess;
}

ErrorCode TextAttrScriptUtility::AddAttribute(IPMUnknown* attribute, IDataBase* db)
{
	if (auto code = host::faults::HitAsError("TextAttrScriptUtility::AddAttribute"))
		return *code;
	// A nil attribute is refused before anything is queued or logged.
	if (attribute == nil)
		return kFailure;
	// Room first, so that nothing can throw once the reference is taken.
	fQueued.reserve(fQueued.size() + 1);
	attribute->AddRef();
	// Logged only after queuing succeeds, so a fault or a nil attribute leaves no log entry.
	fQueued.push_back(attribute);
	char attrClass[16];
	// Writes the class in hex, e.g. class 0x1A2B gives "0x1A2B". Sixteen bytes hold "0x", eight
	// hex digits and the terminator.
	std::snprintf(attrClass, sizeof attrClass, "0x%X", static_cast<unsigned>(GetClass(attribute)));
	const std::string dbText = db == nil ? "nil" : "\"" + static_cast<host::Database*>(db)->GetName() + "\"";
	host::calllog::Record(std::string("TextAttrScriptUtility::AddAttribute(") + attrClass + ", " + dbText + ")");
	return kSuccess;
}

ErrorCode TextAttrScriptUtility::ApplyScriptCmd()
{
	if (auto code = host::faults::HitAsError("TextAttrScriptUtility::ApplyScriptCmd"))
		return *code;
	// Logged before the access lookup, so a script without access still shows how many attributes
	// were queued.
	host::calllog::Record("TextAttrScriptUtility::ApplyScriptCmd(" + std::to_string(fQueued.size()) + ")");
	InterfacePtr<TextAttributeAccess> access(fScript, IID_ITEXTATTRIBUTEACCESS);
	if (access == nil)
		return kNoTextAttributeAccessError;
	// The queue's references move to holders that give them back even if an apply throws.
	std::vector<InterfacePtr<IPMUnknown>> queued;
	queued.reserve(fQueued.size());
	for (IPMUnknown* attribute : fQueued)
		queued.emplace_back(attribute);
	// The queue is emptied before anything is applied. Attributes are therefore consumed even when
	// an apply fails, and the destructor never releases them a second time.
	fQueued.clear();
	ErrorCode result = kSuccess;
	// Every attribute is applied even after a failure, and the first failing code is kept. For
	// example, the codes kSuccess, E1, E2 give E1.
	for (const InterfacePtr<IPMUnknown>& attribute : queued) {
		ErrorCode code = access->ApplyTextAttribute(attribute.get());
		if (result == kSuccess)
			result = code;
	}
	return result;
}
