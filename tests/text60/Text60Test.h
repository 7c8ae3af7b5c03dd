// The fixture of the attribute-utility text provider's tests: one text of the workspace with its
// script object, the text's copyfit attributes arranged and read back through the companion, and
// the provider's PreAccessProperty, AccessProperty and PostAccessProperty called one by one.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "HostObjects.h"
#include "IScriptProvider.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ScriptRequest.h"
#include "ScriptValues.h"
#include "TextAttributeAccess.h"
#include "companion/Companion.h"
#include "host/Session.h"

// One pair of the copyfit attribute list.
inline ScriptData Pair(int32 key, double value)
{
	return values::List({values::Int32(key), values::Real(value)});
}

inline const char* const kAddAttribute = "TextAttrScriptUtility::AddAttribute";
inline const char* const kUtilityMade = "TextAttrScriptUtility::TextAttrScriptUtility";

inline std::string ApplyScriptCmd(int queued)
{
	return "TextAttrScriptUtility::ApplyScriptCmd(" + std::to_string(queued) + ")";
}

// What Access and Post answered in one property access.
struct Answers {
	ErrorCode access;
	ErrorCode post;
};

inline bool operator==(const Answers& a, const Answers& b)
{
	return a.access == b.access && a.post == b.post;
}

inline void PrintTo(const Answers& answers, std::ostream* out)
{
	*out << std::hex << "{access 0x" << answers.access << ", post 0x" << answers.post << "}" << std::dec;
}

class Text60Test : public ProviderTest {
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

	// The call log and the fault points' counts then show only the requests under test.
	void BeginRequests()
	{
		host::calllog::Clear();
		host::faults::Clear();
		BeginAudit();
		fScriptRefs = Refs(fScript.get());
	}

	static int32 Refs(const IPMUnknown* object) { return host::Boss::From(object)->GetRefCount(); }
	// The references to the text's script object taken since BeginRequests and still held: a
	// utility holds one while it lives, and a request one for each value it returned.
	int32 TextRefsTaken() const { return Refs(fScript.get()) - fScriptRefs; }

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

	// What the utility and the text were asked to do, in order.
	static std::vector<std::string> TextCalls() { return host::calllog::EntriesStartingWith("TextAttr"); }

	IScriptProvider* Provider() const { return ProviderOf(kParvoTextScriptProvider60Boss); }
	IScript* Target(IScript* script) const { return script != nullptr ? script : fScript.get(); }
	ErrorCode Pre(ScriptID id, host::ScriptRequest& request, IScript* script = nullptr) const
	{
		return Provider()->PreAccessProperty(id, &request, Target(script));
	}
	ErrorCode Access(ScriptID id, host::ScriptRequest& request, IScript* script = nullptr) const
	{
		return Provider()->AccessProperty(id, &request, Target(script));
	}
	ErrorCode Post(ScriptID id, host::ScriptRequest& request, IScript* script = nullptr) const
	{
		return Provider()->PostAccessProperty(id, &request, Target(script));
	}

	// One property access as the host makes it: Pre, Access, Post. Pre always answers 0.
	Answers Run(ScriptID id, host::ScriptRequest& request, IScript* script = nullptr) const
	{
		EXPECT_EQ(Pre(id, request, script), kSuccess);
		const ErrorCode access = Access(id, request, script);
		return {access, Post(id, request, script)};
	}

	UIDRef fText;
	InterfacePtr<IScript> fScript;

private:
	int32 fScriptRefs = 0;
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

// The tests that hold for each of the two properties.
class Text60PropertyTest : public Text60Test, public ::testing::WithParamInterface<TextProperty> {};
