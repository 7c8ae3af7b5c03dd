// The rule-data tests' fixture.
#include "RuleDataTest.h"

#include "IScript.h"
#include "ScriptValues.h"
#include "host/Testing.h"

void RuleDataTest::SetUp()
{
	// ProviderTest::SetUp runs first because the workspace that the style is added to is used
	// right below.
	ProviderTest::SetUp();
	companion::StyleDescription body;
	body.fName = PMString("Body");
	fStyle = Ref(companion::AddStyle(fWorkspace, body));
	// The items are stored in the order A, B, C, and the tests index them in that order: item 0 is
	// A = int32 1, item 1 is B = real 2.5 and item 2 is C = string "three".
	fRule = AddRule({{PMString("A"), values::Int32(1)}, {PMString("B"), values::Real(2.5)},
		{PMString("C"), values::String("three")}});
}

UID RuleDataTest::AddRule(const std::vector<companion::RuleItem>& items) const
{
	companion::RuleDescription rule;
	rule.fItems = items;
	// Every added rule goes on fStyle, so fStyle must already be set, as SetUp does, before any
	// call to AddRule.
	return companion::AddRule(fStyle, kParvoParagraphRuleBoss, rule);
}

std::string RuleDataTest::ItemsText(UID rule) const
{
	std::string text;
	// Items are joined by single spaces with none in front, so the fixture rule reads "A=int32 1
	// B=real 2.5 C=string \"three\"" and an empty rule reads "".
	for (const companion::RuleItem& item : companion::GetRule(Ref(rule)).fItems)
		text += (text.empty() ? "" : " ") + item.fName.GetUTF8String() + "=" + Describe(item.fValue);
	return text;
}

int32 RuleDataTest::Count(UID rule) const
{
	// Counting uses a plain Get request with the default context, while Append uses
	// kListingContext.
	host::ScriptRequest request = host::ScriptRequest::Get();
	request.SetDesiredObjectType(c_ParvoRuleData);
	InterfacePtr<IScript> parent = ScriptOf(Ref(rule));
	return Provider()->GetNumObjects(&request, parent.get());
}

ErrorCode RuleDataTest::Append(UID rule, int32 n, ScriptList& objects, const ScriptID& type) const
{
	// The listing context differs from the default one, so the provider's proxy-creation log shows
	// whether the provider handed that context on.
	host::ScriptRequest request = host::ScriptRequest::Get(kListingContext);
	request.SetDesiredObjectType(type);
	InterfacePtr<IScript> parent = ScriptOf(Ref(rule));
	return Provider()->AppendNthObject(&request, parent.get(), n, objects);
}

InterfacePtr<IScript> RuleDataTest::Item(UID rule, int32 n) const
{
	ScriptList objects;
	// EXPECT rather than ASSERT, so that a failed append still reaches the size check and the
	// caller gets a null pointer it can ASSERT_TRUE on.
	EXPECT_EQ(Append(rule, n, objects), kSuccess);
	if (objects.size() != 1) {
		ADD_FAILURE() << "expected one item, the provider listed " << objects.size();
		return InterfacePtr<IScript>();
	}
	return objects.front();
}

ErrorCode RuleDataTest::Get(IScript* script, const ScriptID& id, ScriptData& value) const
{
	host::ScriptRequest request = host::ScriptRequest::Get();
	const ErrorCode answer = Provider()->AccessProperty(id, &request, script);
	// The returned value is only read when the provider appended one; otherwise value is reset to
	// empty, so a value the caller held before never survives a failing get.
	value = request.GetReturnValues().empty() ? ScriptData() : ReturnedValue(request, id);
	return answer;
}

ErrorCode RuleDataTest::Put(IScript* script, const ScriptID& id, const ScriptData& value) const
{
	host::ScriptRequest request = host::ScriptRequest::Put(id, value);
	return Provider()->AccessProperty(id, &request, script);
}

std::vector<std::string> RuleDataTest::CommandCalls()
{
	// The host call log is filtered by prefix, and tests that want only the calls from a later
	// point clear the log first.
	return host::calllog::EntriesStartingWith("IParvoCmdUtils::");
}

std::vector<std::string> RuleDataTest::ProxyCalls()
{
	return host::calllog::EntriesStartingWith("ScriptUtils::CreateProxyScriptObject");
}
