// The utility that ParvoTextScriptProvider60 owns for one property access: made by Pre, applied
// and destroyed by Post, and what becomes of it when the host does not keep that order. A live
// utility shows as the reference it holds to its script object.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "Text60Test.h"

namespace {

using companion::AttrEntries;

// A property access of each kind, including one that the base class serves.
struct AccessCase {
	const char* name;
	ScriptID id;
	// True for a put of one pair; false for a get.
	bool put;
	// The answer expected from Access alone.
	ErrorCode access;
	std::vector<std::string> postCalls;  // what Post asks of the utility and the text
};

// In each case Pre constructs exactly one utility, which holds one reference to the text, and Post
// answers 0. A get queues nothing, so Post calls nothing. A put of 'qvPa' applies its one queued
// attribute. A put of the read-only class property queues nothing, yet Post still runs
// ApplyScriptCmd(0) without applying anything.
TEST_F(Text60Test, EveryAccessHasAUtilityFromPreToPost)
{
	const AccessCase cases[] = {
		{"get of 'qvCh'", p_ParvoCharAttr, false, kSuccess, {}},
		{"get of the base's 'pcls'", p_ObjectClass, false, kSuccess, {}},
		{"put of 'qvPa'", p_ParvoParaAttr, true, kSuccess,
			{ApplyScriptCmd(1), "TextAttributeAccess::ApplyTextAttribute(0xBA41E)"}},
		{"put of the base's read-only 'pcls'", p_ObjectClass, true, kPropertyReadOnlyError, {ApplyScriptCmd(0)}},
	};
	BeginRequests();

	for (const AccessCase& test : cases) {
		SCOPED_TRACE(test.name);
		host::ScriptRequest request = test.put ? host::ScriptRequest::Put(test.id, values::List({Pair(1, 1.0)}))
			: host::ScriptRequest::Get();
		// Utility constructions are counted through the hits on the constructor's log point, so
		// exactly one new hit is expected.
		const int made = host::faults::HitCount(kUtilityMade);
		EXPECT_EQ(Pre(test.id, request), kSuccess);
		EXPECT_EQ(host::faults::HitCount(kUtilityMade), made + 1);
		EXPECT_EQ(TextRefsTaken(), 1) << "the new utility holds the text";
		EXPECT_EQ(Access(test.id, request), test.access);
		// The log is cleared after Access so that TextCalls shows only what Post asked for.
		host::calllog::Clear();
		EXPECT_EQ(Post(test.id, request), kSuccess);
		EXPECT_EQ(TextCalls(), test.postCalls);
		// After Post only the references held by returned values remain: one for a get's single
		// answer, none for a put.
		EXPECT_EQ(TextRefsTaken(), static_cast<int32>(request.GetReturnValues().size())) << "Post destroyed the utility";
	}
}

// A second Pre, this time for another text, destroys the first utility without applying it. The
// first text's reference is released and the other text gains one. Post then runs the newer
// utility, which has nothing queued (ApplyScriptCmd(0)), and the first text keeps its attribute
// object.
TEST_F(Text60Test, ASecondPreDropsTheFirstUtilityWithoutApplyingIt)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	const UIDRef otherText = Host().NewText(fWorkspace);
	BeginRequests();
	InterfacePtr<IScript> other = ScriptOf(otherText);
	const int32 otherRefs = Refs(other.get());

	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	EXPECT_EQ(Pre(p_ParvoCharAttr, put), kSuccess);
	EXPECT_EQ(Access(p_ParvoCharAttr, put), kSuccess);
	EXPECT_EQ(Pre(p_ParvoCharAttr, put, other.get()), kSuccess);
	EXPECT_EQ(TextRefsTaken(), 0) << "the first utility is gone";
	EXPECT_EQ(Refs(other.get()), otherRefs + 1) << "the newer one is held";
	EXPECT_EQ(TextCalls(), std::vector<std::string>{AddAttribute(kParvoCharAttrBoss)});

	EXPECT_EQ(Post(p_ParvoCharAttr, put, other.get()), kSuccess);
	EXPECT_EQ(TextCalls(), (std::vector<std::string>{AddAttribute(kParvoCharAttrBoss), ApplyScriptCmd(0)}));
	EXPECT_EQ(Refs(other.get()), otherRefs);
	const Held now = HeldAttribute(kParvoCharAttrBoss);
	EXPECT_EQ(now.boss, before);
	EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}}));
}

// This provider is created apart from the fixture's. Resetting its last reference destroys its
// utility, which releases the text and drops the queued attribute without applying it.
TEST_F(Text60Test, DestroyingTheProviderBetweenPreAndPostDropsTheUtilityUnapplied)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	InterfacePtr<IScriptProvider> provider(static_cast<IScriptProvider*>(
		host::Session::Get().CreateBoss(kParvoTextScriptProvider60Boss, IID_ISCRIPTPROVIDER)));
	ASSERT_NE(provider, nullptr);
	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	EXPECT_EQ(provider->PreAccessProperty(p_ParvoCharAttr, &put, fScript.get()), kSuccess);
	EXPECT_EQ(provider->AccessProperty(p_ParvoCharAttr, &put, fScript.get()), kSuccess);
	ASSERT_EQ(TextRefsTaken(), 1);

	provider.reset();
	EXPECT_EQ(TextRefsTaken(), 0);
	EXPECT_EQ(TextCalls(), std::vector<std::string>{AddAttribute(kParvoCharAttrBoss)});
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

// Without Pre, Access answers kFailure for all four requests. Post answers kFailure for each put
// but 0 for the get, so a put is never reported as done. After a full Run of the get, Post of the
// put fails again, since that Post already destroyed the utility.
TEST_F(Text60Test, WithoutPreNothingIsTouchedAndAPutDoesNotPassForDone)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest get = host::ScriptRequest::Get();
	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	host::ScriptRequest malformed = host::ScriptRequest::Put(p_ParvoCharAttr, values::Int32(3));
	host::ScriptRequest missing(host::ScriptRequest::Kind::kPut);
	for (host::ScriptRequest* request : {&get, &put, &malformed, &missing}) {
		EXPECT_EQ(Access(p_ParvoCharAttr, *request), kFailure);
		// Only put requests make Post fail when no utility exists; a get with no utility still
		// answers 0 from Post.
		EXPECT_EQ(Post(p_ParvoCharAttr, *request), request->IsPutRequest() ? kFailure : kSuccess);
		EXPECT_TRUE(request->GetErrors().empty());
		EXPECT_TRUE(request->GetReturnValues().empty());
	}
	// Post has already given the utility of a complete access up.
	EXPECT_EQ(Run(p_ParvoCharAttr, get), (Answers{kSuccess, kSuccess}));
	EXPECT_EQ(Post(p_ParvoCharAttr, put), kFailure);

	EXPECT_EQ(host::faults::HitCount("CreateObject"), 0);
	EXPECT_TRUE(TextCalls().empty());
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

// The allocation for the second utility fails. Pre still answers 0 and constructs nothing, but the
// older utility is dropped all the same. Access and Post then answer kFailure, and the older queue
// is never applied.
TEST_F(Text60Test, NoMemoryForANewUtilityStillDropsTheOlderOne)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	EXPECT_EQ(Pre(p_ParvoCharAttr, put), kSuccess);
	EXPECT_EQ(Access(p_ParvoCharAttr, put), kSuccess);
	host::faults::NullAt("HostAllocate", 0, 1);
	EXPECT_EQ(Pre(p_ParvoCharAttr, put), kSuccess);
	EXPECT_EQ(host::faults::HitCount(kUtilityMade), 1) << "nothing was constructed without memory";
	EXPECT_EQ(TextRefsTaken(), 0);

	EXPECT_EQ(Access(p_ParvoCharAttr, put), kFailure);
	EXPECT_EQ(Post(p_ParvoCharAttr, put), kFailure);
	EXPECT_EQ(TextCalls(), std::vector<std::string>{AddAttribute(kParvoCharAttrBoss)});
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

// When the constructor throws during Pre, the exception passes through while the earlier utility
// keeps its reference and its queue, so the next Post applies {2, 2.0}.
TEST_F(Text60Test, AThrowingUtilityConstructorKeepsTheUtilityHeldBefore)
{
	GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	EXPECT_EQ(Pre(p_ParvoCharAttr, put), kSuccess);
	EXPECT_EQ(Access(p_ParvoCharAttr, put), kSuccess);
	host::faults::ThrowAt(kUtilityMade, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(Pre(p_ParvoCharAttr, put), HostException);
	host::faults::Clear();
	EXPECT_EQ(TextRefsTaken(), 1);

	EXPECT_EQ(Post(p_ParvoCharAttr, put), kSuccess);
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).entries, (AttrEntries{{2, 2.0}})) << "the older utility's queue";
}

// The utility goes with the Post that threw: no reference on the text and no queued attribute is
// left behind for a later access to drop.
TEST_F(Text60Test, AThrowingApplicationStillDestroysTheUtility)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	// Both exception kinds must leave the same state behind; each pass makes a fresh put.
	for (host::faults::Kind kind : {host::faults::Kind::kThrowBadAlloc, host::faults::Kind::kThrowHostException}) {
		host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
		EXPECT_EQ(Pre(p_ParvoCharAttr, put), kSuccess);
		EXPECT_EQ(Access(p_ParvoCharAttr, put), kSuccess);
		EXPECT_EQ(TextRefsTaken(), 1);
		host::faults::ThrowAt("TextAttrScriptUtility::ApplyScriptCmd", kind);
		if (kind == host::faults::Kind::kThrowBadAlloc)
			EXPECT_THROW(Post(p_ParvoCharAttr, put), std::bad_alloc);
		else
			EXPECT_THROW(Post(p_ParvoCharAttr, put), HostException);
		host::faults::Clear();
		// The reference is gone and ApplyTextAttribute was never called, so the text keeps its
		// attribute.
		EXPECT_EQ(TextRefsTaken(), 0);
		EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::ApplyTextAttribute").empty());
		EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
		// A second Post finds no utility and answers kFailure, as a put without Pre does.
		EXPECT_EQ(Post(p_ParvoCharAttr, put), kFailure) << "no utility is left to apply with";
	}
}

}  // namespace
