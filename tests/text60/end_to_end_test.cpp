// The character copyfit attribute of a text read and written by a script of version 6.0 through
// the host: the loaded module, its resource definitions' routing to the utility-based provider and
// the host's Pre, Access, Post order, with the attribute applied only by Post.
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HostErrorCodes.h"
#include "HostException.h"
#include "Text60Test.h"

namespace {

using companion::AttrEntries;

TEST_F(Text60Test, AVersion6ScriptWritesThroughTheUtilityAndPostAppliesIt)
{
	GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext context(kScriptVersion60);

	ScriptData original;
	EXPECT_EQ(dispatcher.GetProperty(fScript.get(), p_ParvoCharAttr, context, original), kSuccess);
	EXPECT_EQ(original, values::List({Pair(1, 1.0)}));
	EXPECT_EQ(host::faults::HitCount(kUtilityMade), 1) << "routed to the utility-based provider";

	const ScriptData written = values::List({Pair(6, 0.5), Pair(2, 4.0)});
	EXPECT_EQ(dispatcher.SetProperty(fScript.get(), p_ParvoCharAttr, written, context), kSuccess);
	EXPECT_EQ(TextCalls(), (std::vector<std::string>{AddAttribute(kParvoCharAttrBoss), ApplyScriptCmd(1),
		"TextAttributeAccess::ApplyTextAttribute(0xBA41D)"}));
	ScriptData readBack;
	EXPECT_EQ(dispatcher.GetProperty(fScript.get(), p_ParvoCharAttr, context, readBack), kSuccess);
	EXPECT_EQ(readBack, written);

	// Access queues the attribute and answers 0; when Post's command fails, the text keeps what
	// it had: the attribute had not been applied before Post.
	host::calllog::Clear();
	host::faults::ErrorAt("TextAttrScriptUtility::ApplyScriptCmd", 0x6565, 0, 1);
	EXPECT_EQ(dispatcher.SetProperty(fScript.get(), p_ParvoCharAttr, values::List({Pair(3, 3.0)}), context), 0x6565);
	EXPECT_EQ(TextCalls(), std::vector<std::string>{AddAttribute(kParvoCharAttrBoss)});
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).entries, (AttrEntries{{6, 0.5}, {2, 4.0}}));

	// An exception out of Post leaves the queue with the provider; the next access drops it
	// unapplied.
	host::faults::ThrowAt("TextAttrScriptUtility::ApplyScriptCmd", host::faults::Kind::kThrowHostException, 0, 1);
	EXPECT_THROW(dispatcher.SetProperty(fScript.get(), p_ParvoCharAttr, values::List({Pair(4, 4.0)}), context),
		HostException);
	ScriptData afterThrow;
	EXPECT_EQ(dispatcher.GetProperty(fScript.get(), p_ParvoCharAttr, context, afterThrow), kSuccess);
	EXPECT_EQ(afterThrow, written);
	EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::ApplyTextAttribute").empty());
}

TEST_F(Text60Test, AVersion5ScriptStillReachesTheTextDirectly)
{
	BeginRequests();

	const ScriptData written = values::List({Pair(6, 0.5)});
	EXPECT_EQ(Host().GetDispatcher().SetProperty(fScript.get(), p_ParvoParaAttr, written, RequestContext(kScriptVersion50)),
		kSuccess);
	EXPECT_EQ(host::faults::HitCount(kUtilityMade), 0);
	EXPECT_EQ(TextCalls(), std::vector<std::string>{"TextAttributeAccess::ApplyTextAttribute(0xBA41E)"});
	EXPECT_EQ(HeldAttribute(kParvoParaAttrBoss).entries, (AttrEntries{{6, 0.5}}));
}

}  // namespace
