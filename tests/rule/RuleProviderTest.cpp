// The rule provider's fixture.
#include "RuleProviderTest.h"

#include "IScript.h"
#include "ObjectModel.h"
#include "ParvoID.h"
#include "ScriptValues.h"
#include "host/Strings.h"
#include "host/Testing.h"

// Runs the base SetUp first because fWorkspace is used next. It then adds the one style that every
// other helper addresses. It also registers a host translation for the item key, so a lookup that
// went through translation would show up in a test.
void RuleProviderTest::SetUp()
{
	ProviderTest::SetUp();
	companion::StyleDescription description;
	description.fName = PMString("Body");
	// fStyle is a UIDRef in the workspace's database. AddRule uses it as the parent of new rules,
	// and Count and Append query it as a collection.
	fStyle = Ref(companion::AddStyle(fWorkspace, description));
	// The item name is the companion's key, never to be translated: a host language with a text
	// for it shows a name that was.
	host::AddTranslation(host::GetLanguage(), "line_count", "Zeilenzahl");
}

UID RuleProviderTest::AddRule(ClassID kind, const companion::RuleDescription& description) const
{
	return companion::AddRule(fStyle, kind, description);
}

// Each kind becomes one adjustment record in the given order, so {3, 3} yields two records of kind
// 3.
companion::RuleDescription RuleProviderTest::RuleWith(const std::vector<int32>& kinds, const UIDList& objects,
	const std::vector<companion::RuleItem>& items)
{
	companion::RuleDescription description;
	for (int32 kind : kinds)
		description.fAdjustments.push_back(companion::MakeAdjustmentRecord(kind));
	description.fObjects = objects;
	description.fItems = items;
	return description;
}

// Each entry is followed by a space, so kinds 2 and 5 with nothing else give "kinds [2 5 ] objects
// [] items []". A record the companion does not recognise as its own gets "?" after its kind, so a
// wrongly built record shows in the text.
std::string RuleProviderTest::RuleText(UID rule) const
{
	const companion::RuleDescription description = companion::GetRule(Ref(rule));
	std::string text = "kinds [";
	for (const AdjustmentRecord& record : description.fAdjustments)
		text += std::to_string(record.fKind) + (companion::IsCompanionAdjustment(record) ? " " : "? ");
	text += "] objects [";
	for (int32 i = 0; i < description.fObjects.Length(); ++i)
		text += std::to_string(description.fObjects[i].Get()) + " ";
	text += "] items [";
	for (const companion::RuleItem& item : description.fItems)
		text += item.fName.GetUTF8String() + "=" + Describe(item.fValue) + " ";
	return text + "]";
}

// Asks the provider directly, not through the dispatcher, using a Get request whose only setting
// is the desired type.
int32 RuleProviderTest::Count(const ScriptID& type) const
{
	host::ScriptRequest request = host::ScriptRequest::Get();
	request.SetDesiredObjectType(type);
	InterfacePtr<IScript> style = ScriptOf(fStyle);
	return Provider()->GetNumObjects(&request, style.get());
}

ErrorCode RuleProviderTest::Append(const ScriptID& type, int32 n, std::vector<UID>& appended) const
{
	host::ScriptRequest request = host::ScriptRequest::Get();
	request.SetDesiredObjectType(type);
	InterfacePtr<IScript> style = ScriptOf(fStyle);
	ScriptList objects;
	const ErrorCode answer = Provider()->AppendNthObject(&request, style.get(), n, objects);
	// Cleared after the provider call, so appended never keeps UIDs from an earlier call even when
	// this one fails.
	appended.clear();
	for (const InterfacePtr<IScript>& object : objects)
		appended.push_back(GetUID(object.get()));
	return answer;
}

// The request is taken by reference so a caller can inspect its errors and return values
// afterwards.
ErrorCode RuleProviderTest::Send(UID rule, const ScriptID& id, host::ScriptRequest& request) const
{
	InterfacePtr<IScript> script = ScriptOf(Ref(rule));
	return Provider()->AccessProperty(id, &request, script.get());
}

ErrorCode RuleProviderTest::Get(UID rule, const ScriptID& id, ScriptData& value) const
{
	host::ScriptRequest request = host::ScriptRequest::Get();
	const ErrorCode answer = Send(rule, id, request);
	// Reads a return value only when one was appended, so a failed Get leaves value as a default
	// ScriptData rather than a stale one.
	value = request.GetReturnValues().empty() ? ScriptData() : ReturnedValue(request, id);
	return answer;
}

ErrorCode RuleProviderTest::Put(UID rule, const ScriptID& id, const ScriptData& value) const
{
	// Uses kPutContext rather than the default, so a test can see whether the provider passes the
	// request's context on.
	host::ScriptRequest request = host::ScriptRequest::Put(id, value, kPutContext);
	return Send(rule, id, request);
}

std::vector<std::string> RuleProviderTest::CommandCalls()
{
	// Filters the host call log to command utility calls, so a test can check that no write was
	// attempted.
	return host::calllog::EntriesStartingWith("IParvoCmdUtils::");
}
