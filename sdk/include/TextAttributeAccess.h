// The host's text-attribute access on a text script object.
#pragma once

#include "IPMUnknown.h"

class TextAttributeAccess : public IPMUnknown {
public:
	enum { kDefaultIID = IID_ITEXTATTRIBUTEACCESS };

	// The text's attribute of attrClass queried for iid, with one reference, or nil. which
	// selects the range of text; 0 is the whole text.
	virtual IPMUnknown* QueryTextAttribute(int32 which, ClassID attrClass, PMIID iid) const = 0;
	// Applies attribute (an attribute boss) to the text, replacing its attribute of that class.
	virtual ErrorCode ApplyTextAttribute(IPMUnknown* attribute) = 0;
};
