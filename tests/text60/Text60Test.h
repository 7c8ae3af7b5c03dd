// The fixture of the attribute-utility text provider's tests: the shared text fixture with the
// provider's PreAccessProperty, AccessProperty and PostAccessProperty called one by one, and the
// references to the text's script object counted from BeginRequests on.
#pragma once

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "IScriptProvider.h"
#include "ScriptRequest.h"
#include "TextAttributeTest.h"

inline const char* const kAddAttribute = "TextAttrScriptUtility::AddAttribute";
inline const char* const kUtilityMade = "TextAttrScriptUtility::TextAttrScriptUtility";

// What the utility logs when it queues an attribute of attrClass that the provider handed it, as it
// is to be handed: with no database.
inline std::string AddAttribute(ClassID attrClass)
{
	char call[80];
	std::snprintf(call, sizeof call, "%s(0x%X, nil)", kAddAttribute, static_cast<unsigned>(attrClass));
	return call;
}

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

class Text60Test : public TextAttributeTest {
protected:
	// Also notes the references the text's script object has before the requests under test.
	void BeginRequests()
	{
		TextAttributeTest::BeginRequests();
		fScriptRefs = Refs(fScript.get());
	}

	static int32 Refs(const IPMUnknown* object) { return host::Boss::From(object)->GetRefCount(); }
	// The references to the text's script object taken since BeginRequests and still held: a
	// utility holds one while it lives, and a request one for each value it returned.
	int32 TextRefsTaken() const { return Refs(fScript.get()) - fScriptRefs; }

	// What the utility was asked to queue and apply, and what the text was made to apply, in order.
	static std::vector<std::string> TextCalls()
	{
		std::vector<std::string> calls;
		for (const std::string& call : host::calllog::Entries()) {
			for (const char* kind : {kAddAttribute, "TextAttrScriptUtility::ApplyScriptCmd", "TextAttributeAccess::ApplyTextAttribute"}) {
				if (call.rfind(kind, 0) == 0)
					calls.push_back(call);
			}
		}
		return calls;
	}

	IScriptProvider* Provider() const { return ProviderOf(kParvoTextScriptProvider60Boss); }
	IScript* Target(IScript* script) const { return script != nullptr ? script : fScript.get(); }
	// Also checks that a utility made by Pre is bound to the object and the context of the access,
	// with no second object, as the host's utility is to be made.
	ErrorCode Pre(ScriptID id, host::ScriptRequest& request, IScript* script = nullptr) const
	{
		const size_t made = host::calllog::EntriesStartingWith(kUtilityMade).size();
		const ErrorCode answer = Provider()->PreAccessProperty(id, &request, Target(script));
		const std::vector<std::string> utilities = host::calllog::EntriesStartingWith(kUtilityMade);
		if (utilities.size() > made) {
			EXPECT_EQ(utilities.back(), std::string(kUtilityMade) + "(" + std::to_string(GetUID(Target(script)).Get()) +
				", " + host::calllog::ContextText(request.GetContext()) + ", nil)");
		}
		return answer;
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

private:
	int32 fScriptRefs = 0;
};

// The tests that hold for each of the two properties.
class Text60PropertyTest : public Text60Test, public ::testing::WithParamInterface<TextProperty> {};
