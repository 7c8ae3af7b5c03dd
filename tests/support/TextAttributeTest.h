// TextAttributeTest: the fixture shared by the tests of both text-attribute providers: one text of
// the workspace with its script object, the text's copyfit attributes arranged and read back
// through the companion, and the two properties that carry them.
#pragma once

#include <ostream>

#include "HostObjects.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ScriptRequest.h"
#include "ScriptValues.h"
#include "TextAttributeAccess.h"
#include "companion/Companion.h"
#include "host/Session.h"
#include "host/Testing.h"

// One pair of the copyfit attribute list.
inline ScriptData Pair(int32 key, double value)
{
	return values::List({values::Int32(key), values::Real(value)});
}

class TextAttributeTest : public ProviderTest {
protected:
	void SetUp() override
	{
		ProviderTest::SetUp();
		fText = Host().NewText(fWorkspace);
		fScript = ScriptOf(fText);
	}

	// Gives the text a new attribute of attrClass holding entries, as an earlier script would
	// have left it; answers the attribute's boss. Arrange before BeginRequests.
	host::Boss* GiveText(ClassID attrClass, const companion::AttrEntries& entries)
	{
		InterfacePtr<IPMUnknown> attribute(host::Session::Get().CreateBoss(attrClass, IID_IPARVOATTRMAP));
		companion::SetAttrEntries(attribute.get(), entries);
		InterfacePtr<TextAttributeAccess> access(fScript.get(), IID_ITEXTATTRIBUTEACCESS);
		access->ApplyTextAttribute(attribute.get());
		return host::Boss::From(attribute.get());
	}

	// The fault points' counts, and the call log (which BeginAudit clears), then show only the
	// requests under test.
	void BeginRequests()
	{
		host::faults::Clear();
		BeginAudit();
	}

	// The text's current attribute of attrClass (nil for none) and its entries.
	struct Held {
		host::Boss* boss;
		companion::AttrEntries entries;
	};
	Held HeldAttribute(ClassID attrClass) const
	{
		InterfacePtr<IPMUnknown> attribute(host::QueryHeldTextAttribute(fText, attrClass, IID_IPARVOATTRMAP));
		if (!attribute)
			return {nullptr, {}};
		return {host::Boss::From(attribute.get()), companion::GetAttrEntries(attribute.get())};
	}

	UIDRef fText;
	InterfacePtr<IScript> fScript;
};

// A failure of the host on the way through a get of 'qvCh' whose text holds {1, 1.0}, {5, 5.0}: the
// request answers the code and the text keeps what it had. (The companion's attribute map answers
// no error on a put: its failures are exceptions, in each provider's table of throws.)
struct FailedCallCase {
	const char* name;
	const char* point;
	int skip;          // hits that pass before the fault
	ErrorCode code;    // armed as an error; kFailure also stands for an armed null

	void Arm() const
	{
		if (code == kFailure)
			host::faults::NullAt(point, skip, 1);
		else
			host::faults::ErrorAt(point, code, skip, 1);
	}
};
constexpr FailedCallCase kFailedCallCases[] = {
	{"the value not appended", "IScriptRequestData::AppendReturnValue", 0, 0x5252},
	{"the value not appended, no code", "IScriptRequestData::AppendReturnValue", 0, kFailure},
};

// The two properties, each with the attribute class it carries and the other one's.
struct TextProperty {
	ScriptID id;
	ClassID attrClass;
	ClassID otherClass;
	const char* applyCall;  // what the host logs when an attribute of attrClass is applied
};
constexpr TextProperty kTextProperties[] = {
	{p_ParvoCharAttr, kParvoCharAttrBoss, kParvoParaAttrBoss, "TextAttributeAccess::ApplyTextAttribute(0xBA41D)"},
	{p_ParvoParaAttr, kParvoParaAttrBoss, kParvoCharAttrBoss, "TextAttributeAccess::ApplyTextAttribute(0xBA41E)"},
};

inline void PrintTo(const TextProperty& property, std::ostream* out)
{
	*out << Describe(property.id);
}
