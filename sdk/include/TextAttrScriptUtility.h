// TextAttrScriptUtility: the host's helper for text attributes of one script object within one
// property access. It reports the text's attributes, queues new ones, and applies everything
// queued as one host command.
#pragma once

#include <vector>

#include "IPMUnknown.h"
#include "RequestContext.h"

class IDataBase;
class IScript;

// A report of one attribute of a text; the attribute boss itself carries it.
class IAttrReport : public IPMUnknown {
public:
	enum { kDefaultIID = IID_IATTRREPORT };

	virtual ClassID GetAttributeClass() const = 0;
};

class TextAttrScriptUtility {
public:
	TextAttrScriptUtility(IScript* script, const RequestContext& context, IScript* second = nil);
	~TextAttrScriptUtility();
	TextAttrScriptUtility(const TextAttrScriptUtility&) = delete;
	TextAttrScriptUtility& operator=(const TextAttrScriptUtility&) = delete;

	// Fills report with the text's attribute of attrClass (with one reference, or nil when the
	// text has none) and answers 0, or answers an error code and leaves report nil.
	ErrorCode GetAttributeReport(ClassID attrClass, IAttrReport*& report) const;
	// Queues attribute (takes a reference of its own) until ApplyScriptCmd.
	ErrorCode AddAttribute(IPMUnknown* attribute, IDataBase* db = nil);
	// Applies everything queued since the utility was made, as one host command.
	ErrorCode ApplyScriptCmd();

private:
	IScript* fScript;  // referenced
	RequestContext fContext;
	std::vector<IPMUnknown*> fQueued;  // referenced
};
