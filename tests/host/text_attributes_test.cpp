// The host's text objects: TextAttributeAccess holding one current attribute per class, the
// attributes' IAttrReport, and the undo that gives a test its texts back.
#include <gtest/gtest.h>

#include "HostErrorCodes.h"
#include "HostObjects.h"
#include "ParvoCompanionID.h"
#include "ProviderTest.h"
#include "TextAttrScriptUtility.h"
#include "TextAttributeAccess.h"
#include "host/Session.h"

namespace {

// Two attribute classes, registered again in every SetUp, so that a test can check that applying
// one class leaves the other's attribute alone.
constexpr ClassID kTestAttrBoss = 0x7FFF0101;
constexpr ClassID kOtherTestAttrBoss = 0x7FFF0102;

class TextAttributesTest : public ProviderTest {
protected:
	void SetUp() override
	{
		// The base setup runs first because the text is created in fWorkspace.
		ProviderTest::SetUp();
		// These classes add no interfaces of their own. The IAttrReport they are created for and
		// report their class through comes from kTextAttrBossBase.
		host::Session::Get().AddClass({kTestAttrBoss, kTextAttrBossBase, {}});
		host::Session::Get().AddClass({kOtherTestAttrBoss, kTextAttrBossBase, {}});
		fText = Host().NewText(fWorkspace);
	}

	static InterfacePtr<IPMUnknown> NewAttribute(ClassID attrClass)
	{
		// The caller's InterfacePtr holds the one reference the new boss is created with.
		return InterfacePtr<IPMUnknown>(host::Session::Get().CreateBoss(attrClass, IID_IATTRREPORT));
	}

	InterfacePtr<TextAttributeAccess> Access() const
	{
		// Queries the text's boss afresh on each call, from its UIDRef.
		return InterfacePtr<TextAttributeAccess>(fText, IID_ITEXTATTRIBUTEACCESS);
	}

	// The boss of the text's current attribute of attrClass, or nil.
	host::Boss* Current(ClassID attrClass) const
	{
		// The attribute's reference is released before returning, so the boss pointer is only for
		// comparison. The held attribute is kept alive by the text.
		InterfacePtr<IPMUnknown> attribute(Access()->QueryTextAttribute(0, attrClass, IID_IATTRREPORT));
		return host::Boss::From(attribute.get());
	}

	UIDRef fText;
};

TEST_F(TextAttributesTest, AnApplicationReplacesTheAttributeOfItsClassOnly)
{
	BeginAudit();
	EXPECT_EQ(Current(kTestAttrBoss), nullptr);
	InterfacePtr<IPMUnknown> first = NewAttribute(kTestAttrBoss);
	InterfacePtr<IPMUnknown> second = NewAttribute(kTestAttrBoss);
	InterfacePtr<IPMUnknown> other = NewAttribute(kOtherTestAttrBoss);

	EXPECT_EQ(Access()->ApplyTextAttribute(first.get()), kSuccess);
	// An attribute of another class is added beside the first one instead of replacing it.
	EXPECT_EQ(Access()->ApplyTextAttribute(other.get()), kSuccess);
	EXPECT_EQ(Current(kTestAttrBoss), host::Boss::From(first.get()));
	// The second attribute of the same class replaces the first, and the other class's attribute
	// stays.
	EXPECT_EQ(Access()->ApplyTextAttribute(second.get()), kSuccess);
	EXPECT_EQ(Current(kTestAttrBoss), host::Boss::From(second.get()));
	EXPECT_EQ(Current(kOtherTestAttrBoss), host::Boss::From(other.get()));
	// Two references: the test's InterfacePtr and the one the text took when the attribute was
	// applied.
	EXPECT_EQ(host::Boss::From(second.get())->GetRefCount(), 2) << "the test's and the text's";

	// Every apply is logged with the class of its attribute, in call order, including the one that
	// only added an attribute.
	EXPECT_EQ(host::calllog::EntriesStartingWith("TextAttributeAccess::ApplyTextAttribute"), (std::vector<std::string>{
		"TextAttributeAccess::ApplyTextAttribute(0x7FFF0101)",
		"TextAttributeAccess::ApplyTextAttribute(0x7FFF0102)",
		"TextAttributeAccess::ApplyTextAttribute(0x7FFF0101)",
	}));
}

TEST_F(TextAttributesTest, TheAttributeIsQueriedForTheInterfaceAskedFor)
{
	BeginAudit();
	// A plug-in attribute class that has IID_IPARVOATTRMAP, created for that interface.
	InterfacePtr<IPMUnknown> attribute(host::Session::Get().CreateBoss(kParvoCharAttrBoss, IID_IPARVOATTRMAP));
	ASSERT_NE(attribute, nullptr);
	Access()->ApplyTextAttribute(attribute.get());
	InterfacePtr<IPMUnknown> map(Access()->QueryTextAttribute(0, kParvoCharAttrBoss, IID_IPARVOATTRMAP));
	// Querying with the interface the attribute has answers the attribute object itself.
	EXPECT_EQ(map.get(), attribute.get());
	// An interface the attribute lacks answers null rather than some other interface. A class that
	// was never applied also answers null.
	EXPECT_EQ(Access()->QueryTextAttribute(0, kParvoCharAttrBoss, IID_ICOMMAND), nullptr);
	EXPECT_EQ(Access()->QueryTextAttribute(0, kParvoParaAttrBoss, IID_IPARVOATTRMAP), nullptr);
}

TEST_F(TextAttributesTest, FailuresChangeNothing)
{
	InterfacePtr<IPMUnknown> held = NewAttribute(kTestAttrBoss);
	Access()->ApplyTextAttribute(held.get());
	// After the reset only the text's reference keeps the attribute alive, so before stays a valid
	// boss.
	held.reset();
	host::Boss* const before = Current(kTestAttrBoss);
	BeginAudit();

	host::faults::ErrorAt("TextAttributeAccess::ApplyTextAttribute", 0x2345);
	// The injected error comes back unchanged. The held attribute stays the same and nothing is
	// logged, so a failed apply leaves no trace.
	EXPECT_EQ(Access()->ApplyTextAttribute(NewAttribute(kTestAttrBoss).get()), 0x2345);
	host::faults::Clear();
	EXPECT_EQ(Current(kTestAttrBoss), before);
	EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::ApplyTextAttribute").empty());

	// With this fault the query answers null although an attribute of the class is held.
	host::faults::NullAt("TextAttributeAccess::QueryTextAttribute");
	EXPECT_EQ(Access()->QueryTextAttribute(0, kTestAttrBoss, IID_IATTRREPORT), nullptr);
}

TEST_F(TextAttributesTest, UndoGivesBackWhatWasAppliedAfterTheMark)
{
	Access()->ApplyTextAttribute(NewAttribute(kTestAttrBoss).get());
	host::Boss* const first = Current(kTestAttrBoss);
	BeginAudit();
	// The mark is taken after the first apply, so undoing to it keeps the first attribute.
	const uint64_t mark = host::TextAttributeMark();
	Access()->ApplyTextAttribute(NewAttribute(kTestAttrBoss).get());
	Access()->ApplyTextAttribute(NewAttribute(kOtherTestAttrBoss).get());
	ASSERT_NE(Current(kTestAttrBoss), first);

	// The test class goes back to first. The other class had no attribute before the mark, so its
	// attribute is removed entirely.
	host::UndoTextAttributesSince(mark);
	EXPECT_EQ(Current(kTestAttrBoss), first);
	EXPECT_EQ(Current(kOtherTestAttrBoss), nullptr);
	// Reads the held attribute directly and not through TextAttributeAccess, which shows that the
	// undo changed the stored state itself.
	InterfacePtr<IPMUnknown> readBack(host::QueryHeldTextAttribute(fText, kTestAttrBoss, IID_IATTRREPORT));
	EXPECT_EQ(host::Boss::From(readBack.get()), first);
	EXPECT_EQ(host::QueryHeldTextAttribute(fText, kOtherTestAttrBoss, IID_IATTRREPORT), nullptr);
}

TEST_F(TextAttributesTest, AnAttributeReportsItsOwnClass)
{
	BeginAudit();
	// Both test classes and the plug-in's character and paragraph attribute classes.
	for (ClassID attrClass : {kTestAttrBoss, kOtherTestAttrBoss, ClassID(kParvoCharAttrBoss), ClassID(kParvoParaAttrBoss)}) {
		InterfacePtr<IAttrReport> report(static_cast<IAttrReport*>(host::Session::Get().CreateBoss(attrClass, IID_IATTRREPORT)));
		ASSERT_NE(report, nullptr) << std::hex << attrClass;
		EXPECT_EQ(report->GetAttributeClass(), attrClass);
	}
}

TEST_F(TextAttributesTest, TheHostsAttributeUtilityReachesTheTextsAttributes)
{
	BeginAudit();
	InterfacePtr<IScript> text = ScriptOf(fText);
	{
		// The block ends this utility before the next one is built. ApplyScriptCmd applies what
		// AddAttribute collected to the text.
		TextAttrScriptUtility utility(text.get(), RequestContext());
		EXPECT_EQ(utility.AddAttribute(NewAttribute(kTestAttrBoss).get()), kSuccess);
		EXPECT_EQ(utility.ApplyScriptCmd(), kSuccess);
	}
	// A fresh utility on the same text reads back what the first one applied.
	TextAttrScriptUtility utility(text.get(), RequestContext());
	IAttrReport* report = nullptr;
	ASSERT_EQ(utility.GetAttributeReport(kTestAttrBoss, report), kSuccess);
	// GetAttributeReport hands out a reference through report, and held adopts it.
	InterfacePtr<IAttrReport> held(report);
	ASSERT_NE(held, nullptr);
	EXPECT_EQ(held->GetAttributeClass(), kTestAttrBoss);
}

}  // namespace
