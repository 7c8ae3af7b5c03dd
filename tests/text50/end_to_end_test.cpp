// The character copyfit attribute of a text read and written by a script of version 5 through
// the host: the loaded module, its resource definitions' routing and the host's calling order.
#include <gtest/gtest.h>

#include "HostErrorCodes.h"
#include "Text50Test.h"

namespace {

using companion::AttrEntries;

TEST_F(Text50Test, AVersion5ScriptReadsAndWritesTheCharacterAttributeThroughTheHost)
{
	GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();
	host::Dispatcher& dispatcher = Host().GetDispatcher();
	const RequestContext context(kScriptVersion50);

	ScriptData original;
	EXPECT_EQ(dispatcher.GetProperty(fScript.get(), p_ParvoCharAttr, context, original), kSuccess);
	EXPECT_EQ(original, values::List({Pair(1, 1.0)}));

	const ScriptData written = values::List({Pair(6, 0.5), Pair(2, 4.0)});
	EXPECT_EQ(dispatcher.SetProperty(fScript.get(), p_ParvoCharAttr, written, context), kSuccess);
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).entries, (AttrEntries{{6, 0.5}, {2, 4.0}}));
	ScriptData readBack;
	EXPECT_EQ(dispatcher.GetProperty(fScript.get(), p_ParvoCharAttr, context, readBack), kSuccess);
	EXPECT_EQ(readBack, written);

	const ScriptData malformed = values::List({Pair(3, 3.0), values::String("x")});
	EXPECT_EQ(dispatcher.SetProperty(fScript.get(), p_ParvoCharAttr, malformed, context), kInvalidScriptValueError);
	ScriptData afterRefusal;
	EXPECT_EQ(dispatcher.GetProperty(fScript.get(), p_ParvoCharAttr, context, afterRefusal), kSuccess);
	EXPECT_EQ(afterRefusal, written);
	EXPECT_EQ(host::calllog::EntriesStartingWith("TextAttributeAccess::ApplyTextAttribute"),
		std::vector<std::string>{"TextAttributeAccess::ApplyTextAttribute(0xBA41D)"});
}

}  // namespace
