// The module as the host program meets it: what it registers, and every provider that its
// resource definitions declare answering a request routed by them through the dispatcher.
#include <set>

#include <gtest/gtest.h>

#include "ErrorStringService.h"
#include "IParvoScriptDataProxy.h"
#include "ParvoCompanionID.h"
#include "ParvoID.h"
#include "ProviderTest.h"
#include "ScriptValues.h"
#include "ScriptingModel.h"
#include "TextAttributeAccess.h"
#include "companion/Companion.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

TEST(ProgramRegistration, NineImplementationsEachWithCreateDestroyAndSizeAndNoPersistence)
{
	// Starting the session yields the reference whose provider problems are checked at the end.
	const host::HostSession& session = host::HostSession::Start();
	std::multiset<ImplementationID> registered;
	// Registrations of every plug-in are listed, and only those of plug-in 0x118000 are checked.
	for (const host::ImplementationRecord& record : host::Session::Get().GetRegistrations()) {
		if (record.plugin != 0x118000)
			continue;
		// A failure inside the loop names the implementation id it came from.
		SCOPED_TRACE(record.id);
		registered.insert(record.id);
		EXPECT_NE(record.create, nullptr);
		EXPECT_NE(record.destroy, nullptr);
		EXPECT_NE(record.size, nullptr);
		EXPECT_EQ(record.persist, nullptr);
	}
	// A multiset makes a registration made twice show up as an extra element instead of being
	// merged.
	EXPECT_EQ(registered, (std::multiset<ImplementationID>{0x118003, 0x118004, 0x118005, 0x118006, 0x118007,
		0x118009, 0x11800A, 0x11800B, 0x11800C}));
	EXPECT_EQ(session.GetProviderProblems(), "");
}

// One workspace with one of everything a provider serves: a style, a paragraph rule with a data
// item, a text with a character copyfit attribute, preferences.
class EveryProvider : public ProviderTest {
protected:
	void SetUp() override
	{
		ProviderTest::SetUp();
		companion::StyleDescription style;
		// The three reals are kept in order, and the maximum font size read later is the middle
		// one, 12.5.
		style.fAttributes[companion::kFS] = {PMReal(7), PMReal(12.5), PMReal(0.5)};
		fStyle = UIDRef(fWorkspace.GetDataBase(), companion::AddStyle(fWorkspace, style));
		companion::RuleDescription rule;
		// This single item is read back both as the rule's line count (4) and as the data item's
		// name ("line_count").
		rule.fItems = {{PMString("line_count"), values::Int32(4)}};
		fRule = UIDRef(fWorkspace.GetDataBase(), companion::AddRule(fStyle, kParvoParagraphRuleBoss, rule));
		// The preferences are value-initialized, so fQvch is the only field set.
		companion::Preferences preferences = {};
		preferences.fQvch = kTrue;
		companion::SetPreferences(fWorkspace, preferences);

		fText = Host().NewText(fWorkspace);
		InterfacePtr<IPMUnknown> attribute(host::Session::Get().CreateBoss(kParvoCharAttrBoss, IID_IPARVOATTRMAP));
		// The one entry {1, 0.5} is what a version 5 read of the text returns as [[1, 0.5]].
		companion::SetAttrEntries(attribute.get(), {{1, PMReal(0.5)}});
		InterfacePtr<TextAttributeAccess> access(ScriptOf(fText).get(), IID_ITEXTATTRIBUTEACCESS);
		access->ApplyTextAttribute(attribute.get());
	}

	// The provider class that the resource definitions route a property of type to.
	static ClassID RouteOf(ScriptID type, ScriptID property, ScriptVersion version)
	{
		// When no route exists, kInvalidClass is returned, and it then never matches a declared
		// provider.
		const auto route = host::ScriptingModel::Get().RouteProperty(type, property, version);
		return route ? route->providerBoss : kInvalidClass;
	}

	UIDRef fStyle, fRule, fText;
};

TEST_F(EveryProvider, EachDeclaredProviderAnswersARequestRoutedToIt)
{
	BeginAudit();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext version6(kScriptVersion60);
	const RequestContext version5(kScriptVersion50);
	std::set<ClassID> reached;
	ScriptData value;

	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);
	InterfacePtr<IScript> style;
	ASSERT_EQ(dispatcher.GetElement(workspace.get(), c_ParvoStyle, 0, version6, style), kSuccess);
	EXPECT_EQ(dispatcher.GetProperty(style.get(), p_ParvoMaxFS, version6, value), kSuccess);
	EXPECT_EQ(value, values::Real(12.5));
	// Each served property records the provider class it routes to. The final comparison needs
	// every declared class to appear here.
	reached.insert(RouteOf(c_ParvoStyle, p_ParvoMaxFS, kScriptVersion60));

	ASSERT_EQ(dispatcher.GetProperty(workspace.get(), p_ParvoPrefs, version6, value), kSuccess);
	InterfacePtr<IScript> preferences(value.QueryObject());
	ASSERT_NE(preferences, nullptr);
	EXPECT_EQ(dispatcher.GetProperty(preferences.get(), p_ParvoQvch, version6, value), kSuccess);
	EXPECT_EQ(value, values::Bool(true));
	reached.insert(RouteOf(c_ParvoPrefs, p_ParvoQvch, kScriptVersion60));

	InterfacePtr<IScript> rule;
	ASSERT_EQ(dispatcher.GetElement(style.get(), c_ParvoParagraphRule, 0, version6, rule), kSuccess);
	EXPECT_EQ(dispatcher.GetProperty(rule.get(), p_ParvoLineCount, version6, value), kSuccess);
	EXPECT_EQ(value, values::Int32(4));
	reached.insert(RouteOf(c_ParvoParagraphRule, p_ParvoLineCount, kScriptVersion60));

	// A rule-data item is a proxy of the plug-in's own boss, with the plug-in's holder.
	InterfacePtr<IScript> item;
	ASSERT_EQ(dispatcher.GetElement(rule.get(), c_ParvoRuleData, 0, version6, item), kSuccess);
	EXPECT_EQ(host::Boss::From(item.get())->GetClass(), ClassID(kParvoRuleDataProxyBoss));
	EXPECT_NE(InterfacePtr<IParvoScriptDataProxy>(item.get(), IID_IPARVOSCRIPTDATAPROXY), nullptr);
	EXPECT_EQ(dispatcher.GetProperty(item.get(), p_Name, version6, value), kSuccess);
	EXPECT_EQ(value, values::String("line_count"));
	reached.insert(RouteOf(c_ParvoRuleData, p_Name, kScriptVersion60));

	// Version 5 scripts write the attribute directly, version 6 ones through the host's utility.
	InterfacePtr<IScript> text = ScriptOf(fText);
	EXPECT_EQ(dispatcher.GetProperty(text.get(), p_ParvoCharAttr, version5, value), kSuccess);
	EXPECT_EQ(value, values::List({values::List({values::Int32(1), values::Real(0.5)})}));
	// Each pass writes [[version, 2]], so the two writes differ. The call log is cleared first, so
	// the count belongs to this write alone: one ApplyScriptCmd entry for version 6 and none for
	// version 5.
	for (const RequestContext& context : {version5, version6}) {
		SCOPED_TRACE(context.GetVersion());
		host::calllog::Clear();
		const ScriptData written = values::List({values::List({values::Int32(context.GetVersion()), values::Real(2)})});
		EXPECT_EQ(dispatcher.SetProperty(text.get(), p_ParvoCharAttr, written, context), kSuccess);
		EXPECT_EQ(host::calllog::EntriesStartingWith("TextAttrScriptUtility::ApplyScriptCmd").size(),
			context.GetVersion() == kScriptVersion60 ? 1u : 0u);
		EXPECT_EQ(dispatcher.GetProperty(text.get(), p_ParvoCharAttr, context, value), kSuccess);
		EXPECT_EQ(value, written);
		// The route depends on the version, so the two passes can reach different provider
		// classes.
		reached.insert(RouteOf(c_Text, p_ParvoCharAttr, context.GetVersion()));
	}

	const std::vector<ClassID> declared = host::ScriptingModel::Get().ProviderBosses();
	// As sets, the classes reached must equal the declared provider classes, and there are six of
	// them.
	EXPECT_EQ(reached, std::set<ClassID>(declared.begin(), declared.end()));
	EXPECT_EQ(reached.size(), 6u);
}

TEST_F(EveryProvider, TheErrorStringServiceGivesTheTextsOfThePluginsCodes)
{
	BeginAudit();
	InterfacePtr<IErrorStringService> service(static_cast<IErrorStringService*>(
		host::Session::Get().CreateBoss(kParvoErrorStringServiceBoss, IID_IERRORSTRINGSERVICE)));
	ASSERT_NE(service, nullptr);
	// Codes 0x118001 and 0x118002 have texts. 0x118003, an implementation id registered above, has
	// none.
	EXPECT_EQ(service->GetUserErrorString(0x118001).GetUTF8String(), "The copyfit preferences request failed.");
	EXPECT_EQ(service->GetUserErrorString(0x118002).GetUTF8String(),
		"The rule data item has no value holder or no parent rule.");
	EXPECT_FALSE(service->HasUserErrorString(0x118003));
}

}  // namespace
