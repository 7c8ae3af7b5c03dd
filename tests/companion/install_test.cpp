// What companion::Install puts into the session: the companion's classes with their interfaces,
// and its add-ins on the host's workspace and utilities classes.
#include "CompanionTest.h"

namespace {

using InstallTest = CompanionTest;

// Each row of the table below is checked in turn. The object must exist, its host class must match
// the row, and every listed interface must be queryable from it. After the loop, the test counts
// the session's registrations that belong to the companion plug-in.
TEST_F(InstallTest, EveryClassAnswersItsInterfaces)
{
	const UID style = AddNumberedStyle("Body");
	// One rule of each of the three rule classes is added under the style, so that the persistent
	// rows have real database objects to query.
	const UID paragraph = companion::AddRule(Ref(style), kParvoParagraphRuleBoss);
	const UID frame = companion::AddRule(Ref(style), kParvoFrameRuleBoss);
	const UID story = companion::AddRule(Ref(style), kParvoStoryRuleBoss);
	// Calls made before this point, such as the AddRule calls above, are not part of what the test
	// audits.
	BeginAudit();

	// persistent wraps an object already in the workspace's database. made creates a fresh boss of
	// the class, and the InterfacePtr adopts the one reference that CreateBoss hands back.
	auto persistent = [this](UID uid) { return InterfacePtr<IPMUnknown>(Ref(uid), IID_IPMUNKNOWN); };
	auto made = [](ClassID bossClass) {
		return InterfacePtr<IPMUnknown>(host::Session::Get().CreateBoss(bossClass, IID_IPMUNKNOWN));
	};
	// The three rule classes share one interface set, so the three rule rows reuse this vector.
	const std::vector<PMIID> ruleInterfaces = {IID_ISCRIPT, IID_IPARVORULE, IID_IPARVORULEITEMS};
	const struct {
		InterfacePtr<IPMUnknown> boss;
		ClassID bossClass;
		std::vector<PMIID> interfaces;
	} classes[] = {
		{persistent(fWorkspace.GetUID()), kDocBoss, {IID_IPARVOSTYLELIST, IID_IPARVOPREFSDATA}},
		{persistent(style), kParvoStyleBoss, {IID_ISCRIPT, IID_IPARVOSTYLEDATA}},
		{persistent(paragraph), kParvoParagraphRuleBoss, ruleInterfaces},
		{persistent(frame), kParvoFrameRuleBoss, ruleInterfaces},
		{persistent(story), kParvoStoryRuleBoss, ruleInterfaces},
		{made(companion::kParvoModifyStyleCmdBoss), companion::kParvoModifyStyleCmdBoss,
			{IID_ICOMMAND, IID_IPARVOSTYLECMDDATA}},
		{made(kParvoCharAttrBoss), kParvoCharAttrBoss, {IID_IPARVOATTRMAP}},
		{made(kParvoParaAttrBoss), kParvoParaAttrBoss, {IID_IPARVOATTRMAP}},
		{InterfacePtr<IPMUnknown>(host::Session::Get().GetUtilsBoss(), IID_IPMUNKNOWN), host::Session::kUtilsBoss,
			{IID_IPARVOCMDUTILS, IID_IPARVOUTILS}},
	};
	for (const auto& description : classes) {
		// The trace prints the class in hex, so a failure inside the loop names its row.
		SCOPED_TRACE(testing::Message() << "class 0x" << std::hex << description.bossClass);
		// An ASSERT inside the loop ends the whole test at the first missing object.
		ASSERT_TRUE(description.boss);
		EXPECT_EQ(host::Boss::From(description.boss.get())->GetClass(), description.bossClass);
		for (PMIID iid : description.interfaces)
			EXPECT_TRUE(InterfacePtr<IPMUnknown>(description.boss.get(), iid)) << "interface 0x" << std::hex << iid;
	}
	// Row 1 is the style row, and its parent must be the workspace it was added to.
	EXPECT_EQ(host::Boss::From(classes[1].boss.get())->GetParent(), fWorkspace);

	size_t companionRecords = 0;
	// Every registration whose plugin field is the companion's ID counts, whatever class it
	// serves.
	for (const host::ImplementationRecord& record : host::Session::Get().GetRegistrations())
		companionRecords += record.plugin == companion::kCompanionPluginID ? 1 : 0;
	// Exactly ten are expected, so a registration that is added or dropped fails here.
	EXPECT_EQ(companionRecords, 10u);
}

}  // namespace
