// ParvoTextScriptProvider60 called directly: a get read through the utility's report, a put built
// and queued on the utility until Post applies it, and every refusal.
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "Text60Test.h"

namespace {

using companion::AttrEntries;

// A request context outside which the host's scripting utilities decline the properties.
const RequestContext kContextDeclined(kScriptVersion60, kFalse);

TEST_P(Text60PropertyTest, GetAnswersTheReportedEntriesOfItsOwnClassInIteratorOrder)
{
	// The keys are given out of order (7, 2, 5), and the expected answer keeps that order, so a
	// provider that sorted by key would fail here.
	GiveText(GetParam().attrClass, {{7, 1.5}, {2, -3.0}, {5, 0.25}});
	// An attribute of the other class is present so that its entry {99, 9.0} can be seen not to
	// leak into the answer.
	GiveText(GetParam().otherClass, {{99, 9.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Get();
	// Answers holds the answer of Access first and of Post second. A get ends in Access, so both
	// answers are kSuccess.
	EXPECT_EQ(Run(GetParam().id, request), (Answers{kSuccess, kSuccess}));
	EXPECT_EQ(ReturnedValue(request, GetParam().id), values::List({Pair(7, 1.5), Pair(2, -3.0), Pair(5, 0.25)}));
	ASSERT_EQ(request.GetReturnValues().size(), 1u);
	// The single return value is filed under the script the request ran on, not some other script.
	EXPECT_EQ(request.GetReturnValues()[0].script.get(), fScript.get());
	EXPECT_TRUE(TextCalls().empty()) << "a get applies nothing";
}

// The utility receives the new attribute in Access but applies it only in Post. The result
// replaces the held attribute rather than merging into it.
TEST_P(Text60PropertyTest, APutIsQueuedUntilPostAndThenAppliedOnce)
{
	host::Boss* const before = GiveText(GetParam().attrClass, {{1, 1.0}, {2, 2.0}});
	host::Boss* const other = GiveText(GetParam().otherClass, {{8, 8.0}});
	BeginRequests();

	host::ScriptRequest request =
		host::ScriptRequest::Put(GetParam().id, values::List({Pair(2, 0.5), Pair(-4, 12.0), Pair(9, 0.0)}));
	EXPECT_EQ(Pre(GetParam().id, request), kSuccess);
	EXPECT_EQ(Access(GetParam().id, request), kSuccess);
	// AddAttribute is already logged below, yet the text still holds the old boss, so AddAttribute
	// only queues.
	EXPECT_EQ(HeldAttribute(GetParam().attrClass).boss, before) << "nothing is applied before Post";
	EXPECT_EQ(TextCalls(), std::vector<std::string>{AddAttribute(GetParam().attrClass)});

	EXPECT_EQ(Post(GetParam().id, request), kSuccess);
	// Post issues one ApplyScriptCmd for the single queued attribute and then the class's own
	// apply call, in that order.
	EXPECT_EQ(TextCalls(), (std::vector<std::string>{AddAttribute(GetParam().attrClass), ApplyScriptCmd(1), GetParam().applyCall}));
	const Held now = HeldAttribute(GetParam().attrClass);
	// A fresh boss is applied; the old one is not edited in place.
	EXPECT_NE(now.boss, before);
	// Entry 1 of the old attribute is gone, which shows the put is a whole replacement and not a
	// merge.
	EXPECT_EQ(now.entries, (AttrEntries{{2, 0.5}, {-4, 12.0}, {9, 0.0}}));
	// The old boss still holds its original entries, so building the new attribute never wrote
	// into it.
	EXPECT_EQ(companion::GetAttrEntries(before), (AttrEntries{{1, 1.0}, {2, 2.0}}));
	// A put on one class leaves the attribute of the other class alone.
	EXPECT_EQ(HeldAttribute(GetParam().otherClass).boss, other);
	EXPECT_TRUE(request.GetErrors().empty());
	EXPECT_TRUE(request.GetReturnValues().empty());
}

// Runs both tests above once for each entry of kTextProperties.
INSTANTIATE_TEST_SUITE_P(BothProperties, Text60PropertyTest, ::testing::ValuesIn(kTextProperties));

// Both properties are put through one request, with Pre and Post called once, for the character
// property. One Post applies both queued attributes together.
TEST_F(Text60Test, TwoPutsWithinOneAccessAreAppliedTogetherByOneCommand)
{
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(1, 1.0)}));
	// The second value is added to the same request, so a single Pre/Post pair covers both
	// properties.
	request.SetValue(p_ParvoParaAttr, values::List({Pair(2, 2.0), Pair(3, 3.0)}));
	EXPECT_EQ(Pre(p_ParvoCharAttr, request), kSuccess);
	EXPECT_EQ(Access(p_ParvoCharAttr, request), kSuccess);
	EXPECT_EQ(Access(p_ParvoParaAttr, request), kSuccess);
	// The text starts with no attribute of either class, so nullptr here shows that nothing was
	// applied during Access.
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, nullptr);
	EXPECT_EQ(HeldAttribute(kParvoParaAttrBoss).boss, nullptr);

	EXPECT_EQ(Post(p_ParvoCharAttr, request), kSuccess);
	// Both AddAttribute calls come before a single ApplyScriptCmd that carries a count of 2. The
	// per-class apply calls follow in queue order.
	EXPECT_EQ(TextCalls(), (std::vector<std::string>{AddAttribute(kParvoCharAttrBoss), AddAttribute(kParvoParaAttrBoss),
		ApplyScriptCmd(2),
		"TextAttributeAccess::ApplyTextAttribute(0xBA41D)", "TextAttributeAccess::ApplyTextAttribute(0xBA41E)"}));
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).entries, (AttrEntries{{1, 1.0}}));
	EXPECT_EQ(HeldAttribute(kParvoParaAttrBoss).entries, (AttrEntries{{2, 2.0}, {3, 3.0}}));
}

// The empty list is a valid value. It yields a new, empty attribute instead of a refusal or the
// old attribute.
TEST_F(Text60Test, APutOfTheEmptyListAppliesAnAttributeWithoutEntries)
{
	host::Boss* const before = GiveText(kParvoParaAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoParaAttr, values::List({}));
	EXPECT_EQ(Run(p_ParvoParaAttr, request), (Answers{kSuccess, kSuccess}));
	const Held now = HeldAttribute(kParvoParaAttrBoss);
	// A null boss here would mean the put did nothing; the old boss would mean it was ignored.
	EXPECT_NE(now.boss, nullptr);
	EXPECT_NE(now.boss, before);
	EXPECT_TRUE(now.entries.empty());
}

// A get whose report holds no copyfit map: each reads as the empty list, without an error.
struct NoMapCase {
	const char* name;
	bool give;         // whether the text has a character attribute (without entries)
	bool mapWithheld;  // whether its report withholds the map
	// The expected IParvoAttrMap:: calls followed by the AttrMapIterator:: calls, concatenated in
	// that order as the test collects them.
	std::vector<std::string> mapCalls;
};

// GoogleTest prints the parameter through this function, so failure messages show the case name.
void PrintTo(const NoMapCase& test, std::ostream* out)
{
	*out << test.name;
}

class Text60NoMapTest : public Text60Test, public ::testing::WithParamInterface<NoMapCase> {};

TEST_P(Text60NoMapTest, AGetWithoutReportOrMapAnswersTheEmptyList)
{
	// A paragraph attribute with an entry is always present, so an empty answer cannot come from
	// the text having no attributes at all.
	GiveText(kParvoParaAttrBoss, {{9, 9.0}});
	if (GetParam().give)
		GiveText(kParvoCharAttrBoss, GetParam().mapWithheld ? AttrEntries{{1, 1.0}} : AttrEntries{});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Get();
	EXPECT_EQ(Pre(p_ParvoCharAttr, request), kSuccess);
	if (GetParam().mapWithheld)
		host::faults::NullAt(host::faults::QueryInterfacePoint(IID_IPARVOATTRMAP));
	EXPECT_EQ(Access(p_ParvoCharAttr, request), kSuccess);
	host::faults::Clear();
	EXPECT_EQ(Post(p_ParvoCharAttr, request), kSuccess);
	EXPECT_EQ(ReturnedValue(request, p_ParvoCharAttr), values::List({}));
	EXPECT_TRUE(request.GetErrors().empty());
	// In the empty-map case the log should show GetEntryIterator and then exactly one Next. The
	// other two cases should touch neither interface.
	std::vector<std::string> mapCalls = host::calllog::EntriesStartingWith("IParvoAttrMap::");
	for (const std::string& call : host::calllog::EntriesStartingWith("AttrMapIterator::"))
		mapCalls.push_back(call);
	EXPECT_EQ(mapCalls, GetParam().mapCalls);
}

INSTANTIATE_TEST_SUITE_P(Reports, Text60NoMapTest, ::testing::Values(
	NoMapCase{"no attribute of the class", false, false, {}},
	NoMapCase{"a report without the map", true, true, {}},
	NoMapCase{"a map without entries", true, false, {"IParvoAttrMap::GetEntryIterator", "AttrMapIterator::Next"}}));

TEST_F(Text60Test, AReportErrorIsAnsweredUnchangedAndNothingIsAppended)
{
	GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Get();
	// The report answers the armed code. Access passes that code on unchanged and appends no
	// value.
	host::faults::ErrorAt("TextAttrScriptUtility::GetAttributeReport", 0x6161);
	EXPECT_EQ(Run(p_ParvoCharAttr, request), (Answers{0x6161, kSuccess}));
	EXPECT_TRUE(request.GetReturnValues().empty());
	EXPECT_TRUE(request.GetErrors().empty());
	// The error path gives back every reference to the text it took.
	EXPECT_EQ(TextRefsTaken(), 0);
}

// The provider does not look for the text's attribute access itself: on an object without it,
// what comes back is the utility's answer, from the report on a get and from Post on a put.
TEST_F(Text60Test, AnObjectWithoutAttributeAccessIsTheUtilitysToRefuse)
{
	BeginRequests();
	// The workspace has no text attribute access, so the provider must leave the check to the
	// utility.
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);

	host::ScriptRequest get = host::ScriptRequest::Get();
	// On a get the utility's refusal comes out of the report, and therefore out of Access.
	EXPECT_EQ(Run(p_ParvoCharAttr, get, workspace.get()), (Answers{kNoTextAttributeAccessError, kSuccess}));
	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(1, 1.0)}));
	// On a put, Access still succeeds and queues; the refusal surfaces only when Post applies.
	EXPECT_EQ(Run(p_ParvoCharAttr, put, workspace.get()), (Answers{kSuccess, kNoTextAttributeAccessError}));
	host::ScriptRequest malformed = host::ScriptRequest::Put(p_ParvoCharAttr, values::Int32(3));
	// The value is refused in Access before the object is looked at, yet Post still answers the
	// utility's refusal.
	EXPECT_EQ(Run(p_ParvoCharAttr, malformed, workspace.get()), (Answers{kInvalidScriptValueError, kNoTextAttributeAccessError}));
}

// Malformed values: the same rules and code as the direct provider; each is refused whole, so
// nothing is set or queued, and Post applies an empty command.
struct MalformedCase {
	const char* name;
	// The whole value put for the character property; each case is malformed somewhere.
	ScriptData value;
};

TEST_F(Text60Test, AMalformedValueIsRefusedWholeAndQueuesNothing)
{
	const MalformedCase cases[] = {
		{"a number", values::Real(5.0)},
		{"a bad element between good pairs", values::List({Pair(1, 1.0), values::String("x"), Pair(2, 2.0)})},
		{"a pair of one item", values::List({Pair(1, 1.0), values::List({values::Int32(2)})})},
		{"a string key", values::List({values::List({values::String("a"), values::Real(1.0)})})},
		{"a string value", values::List({values::List({values::Int32(1), values::String("1.0")})})},
	};
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}, {5, 5.0}});
	BeginRequests();

	for (const MalformedCase& test : cases) {
		SCOPED_TRACE(test.name);
		// The log is cleared per case so that TextCalls and the map calls reflect this case alone.
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, test.value);
		EXPECT_EQ(Run(p_ParvoCharAttr, request), (Answers{kInvalidScriptValueError, kSuccess}));
		ASSERT_EQ(request.GetErrors().size(), 1u);
		// Exactly one error is recorded, under the property's id, and it carries the invalid-value
		// code.
		EXPECT_EQ(request.GetErrors()[0].id, ScriptID(p_ParvoCharAttr));
		EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
		// Not a single SetEntry or other map call happens, so the value is checked whole before
		// anything is built.
		EXPECT_TRUE(host::calllog::EntriesStartingWith("IParvoAttrMap::").empty());
		// Post still issues ApplyScriptCmd, with a count of 0.
		EXPECT_EQ(TextCalls(), std::vector<std::string>{ApplyScriptCmd(0)});
		const Held now = HeldAttribute(kParvoCharAttrBoss);
		EXPECT_EQ(now.boss, before);
		EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}, {5, 5.0}}));
	}
}

// Puts that end before anything is queued: the answer of Access, and the error recorded.
struct UnqueuedCase {
	const char* name;
	const char* faultPoint;  // armed with faultCode (null when 0), or nothing
	ErrorCode faultCode;
	// Whether the put carries a value for the property; false builds a bare kPut request with
	// none.
	bool withValue;
	// The expected answer of Access.
	ErrorCode access;
	ErrorCode recorded;  // 0: none
};

TEST_F(Text60Test, APutThatEndsEarlyQueuesNothing)
{
	// A failed extraction is answered and recorded as kInvalidScriptValueError, not as the armed
	// code. A null from CreateObject answers kFailure, and an AddAttribute error answers its own
	// code; neither records an error.
	const UnqueuedCase cases[] = {
		{"no value", nullptr, 0, false, kMissingScriptValueError, kMissingScriptValueError},
		{"a value that cannot be extracted", "IScriptRequestData::ExtractRequestValue", 0x4444, true,
			kInvalidScriptValueError, kInvalidScriptValueError},
		{"no new attribute", "CreateObject", 0, true, kFailure, 0},
		{"the utility refuses the attribute", "TextAttrScriptUtility::AddAttribute", 0x6262, true, 0x6262, 0},
	};
	host::Boss* const before = GiveText(kParvoParaAttrBoss, {{1, 1.0}});
	BeginRequests();

	for (const UnqueuedCase& test : cases) {
		SCOPED_TRACE(test.name);
		host::calllog::Clear();
		host::ScriptRequest request = test.withValue
			? host::ScriptRequest::Put(p_ParvoParaAttr, values::List({Pair(2, 2.0)}))
			: host::ScriptRequest(host::ScriptRequest::Kind::kPut);
		EXPECT_EQ(Pre(p_ParvoParaAttr, request), kSuccess);
		// A point with code 0 means the call returns null; a point with a code means the call
		// answers that code.
		if (test.faultPoint != nullptr && test.faultCode == 0)
			host::faults::NullAt(test.faultPoint);
		else if (test.faultPoint != nullptr)
			host::faults::ErrorAt(test.faultPoint, test.faultCode);
		EXPECT_EQ(Access(p_ParvoParaAttr, request), test.access);
		host::faults::Clear();
		// Post succeeds in every case, because an empty queue is applied without error.
		EXPECT_EQ(Post(p_ParvoParaAttr, request), kSuccess);
		if (test.recorded == 0) {
			EXPECT_TRUE(request.GetErrors().empty());
		} else {
			ASSERT_EQ(request.GetErrors().size(), 1u);
			EXPECT_EQ(request.GetErrors()[0].id, ScriptID(p_ParvoParaAttr));
			EXPECT_EQ(request.GetErrors()[0].code, test.recorded);
		}
		EXPECT_EQ(TextCalls(), std::vector<std::string>{ApplyScriptCmd(0)});
		// The held attribute never changes, since nothing reached the queue.
		EXPECT_EQ(HeldAttribute(kParvoParaAttrBoss).boss, before);
	}
}

// A failure in Access queues nothing either: Post then applies nothing.
TEST_F(Text60Test, AFailedCallInAccessAnswersItsCodeAndQueuesNothing)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}, {5, 5.0}});
	BeginRequests();

	// The cases, their fault points and their arming come from kFailedCallCases.
	for (const FailedCallCase& test : kFailedCallCases) {
		SCOPED_TRACE(test.name);
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Get();
		EXPECT_EQ(Pre(p_ParvoCharAttr, request), kSuccess);
		test.Arm();
		EXPECT_EQ(Access(p_ParvoCharAttr, request), test.code);
		// The armed point was reached exactly skip + 1 times, so Access stopped at the armed hit
		// and did not call that point again.
		EXPECT_EQ(host::faults::HitCount(test.point), test.skip + 1);
		host::faults::Clear();
		// These are gets, so Post has nothing to apply, and it neither records an error nor logs a
		// text call.
		EXPECT_EQ(Post(p_ParvoCharAttr, request), kSuccess);
		EXPECT_TRUE(request.GetReturnValues().empty());
		EXPECT_TRUE(request.GetErrors().empty());
		EXPECT_TRUE(TextCalls().empty());
		const Held now = HeldAttribute(kParvoCharAttrBoss);
		EXPECT_EQ(now.boss, before);
		EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}, {5, 5.0}}));
	}
}

TEST_F(Text60Test, PostAnswersWhatTheApplicationAnswers)
{
	// Each case fails one of the two calls Post makes, in order: the utility's command and the
	// text's own apply.
	struct Case { const char* point; ErrorCode code; };
	const Case cases[] = {
		{"TextAttrScriptUtility::ApplyScriptCmd", 0x6363},
		{"TextAttributeAccess::ApplyTextAttribute", 0x6464},
	};
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	for (const Case& test : cases) {
		SCOPED_TRACE(test.point);
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
		EXPECT_EQ(Pre(p_ParvoCharAttr, request), kSuccess);
		EXPECT_EQ(Access(p_ParvoCharAttr, request), kSuccess);
		// The fault is armed after Access has queued, so only Post's call fails.
		host::faults::ErrorAt(test.point, test.code);
		EXPECT_EQ(Post(p_ParvoCharAttr, request), test.code);
		host::faults::Clear();
		EXPECT_EQ(TextRefsTaken(), 0) << "the utility goes whatever the outcome";
		// In both cases the text keeps its old attribute.
		EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
	}
}

// In this context the host's scripting utilities decline the properties (see kContextDeclined).
// Access answers kFailure, and nothing is read or queued.
TEST_F(Text60Test, ADeclinedRequestContextAnswersOneAndQueuesNothing)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest get = host::ScriptRequest::Get(kContextDeclined);
	// Access answers kFailure, but Post on a get still succeeds and appends nothing.
	EXPECT_EQ(Run(p_ParvoCharAttr, get), (Answers{kFailure, kSuccess}));
	EXPECT_TRUE(get.GetReturnValues().empty());
	EXPECT_TRUE(TextCalls().empty());

	host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}), kContextDeclined);
	EXPECT_EQ(Run(p_ParvoCharAttr, put), (Answers{kFailure, kSuccess}));
	EXPECT_TRUE(put.GetErrors().empty());
	EXPECT_EQ(TextCalls(), std::vector<std::string>{ApplyScriptCmd(0)}) << "Post applies on every put";

	// No attribute object was ever created, so the put was declined before its value was built.
	EXPECT_EQ(host::faults::HitCount("CreateObject"), 0);
	EXPECT_EQ(TextRefsTaken(), 0);
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

TEST_F(Text60Test, ARequestThatIsNeitherGetNorPutAnswersOne)
{
	BeginRequests();

	// The request carries a value but is of neither kind, so Access answers kFailure without
	// reading that value.
	host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
	request.SetValue(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	EXPECT_EQ(Run(p_ParvoCharAttr, request), (Answers{kFailure, kSuccess}));
	EXPECT_TRUE(request.GetReturnValues().empty());
	EXPECT_EQ(host::calllog::Entries().size(), 1u) << "only the utility was made";
}

// Properties other than the two text properties are handed to the base provider, which gives its
// own answers.
TEST_F(Text60Test, OtherPropertiesGoToTheBaseProvider)
{
	BeginRequests();

	host::ScriptRequest objectClass = host::ScriptRequest::Get();
	EXPECT_EQ(Run(p_ObjectClass, objectClass), (Answers{kSuccess, kSuccess}));
	// The object class of the script is answered as c_Text.
	EXPECT_EQ(ReturnedValue(objectClass, p_ObjectClass), values::Enum(c_Text));

	host::ScriptRequest unknown = host::ScriptRequest::Get();
	// An id the provider does not handle comes back with the base provider's not-handled error.
	EXPECT_EQ(Run('qvXx', unknown), (Answers{kCScriptProviderNotHandledError, kSuccess}));
	EXPECT_TRUE(unknown.GetReturnValues().empty());
}

// A host or companion call that throws out of Access: the exception reaches the host, the utility
// goes with it, so every reference taken is given back at once, and the text keeps its attribute.
// Whether the host then calls Post or not, nothing is applied.
struct ThrowCase {
	// The fault point to arm. It is a std::string because some points are built by helper
	// functions.
	std::string point;
	host::faults::Kind kind;
	// Whether the case runs a put (values 4 and 5) rather than a get.
	bool put;
	// How many hits of the point are let through before it throws. For example, 2 on
	// AttrMapIterator::Next lets Access reach the third Next over the three entries.
	int skip;
};

TEST_F(Text60Test, AnExceptionPassesThroughAndEveryReferenceIsGivenBack)
{
	// The get cases throw along the read path (utility query, report, iterator, entry, append).
	// The put cases throw along the build path (extraction, creation, each SetEntry,
	// AddAttribute).
	const ThrowCase cases[] = {
		{host::faults::QueryUtilsPoint(IID_ISCRIPTUTILS), host::faults::Kind::kThrowHostException, false, 0},
		{"TextAttrScriptUtility::GetAttributeReport", host::faults::Kind::kThrowHostException, false, 0},
		{"IParvoAttrMap::GetEntryIterator", host::faults::Kind::kThrowBadAlloc, false, 0},
		{"AttrMapIterator::Next", host::faults::Kind::kThrowBadAlloc, false, 2},
		{"AttrMapIterator::GetEntry", host::faults::Kind::kThrowHostException, false, 1},
		{"IScriptRequestData::AppendReturnValue", host::faults::Kind::kThrowHostException, false, 0},
		{"IScriptRequestData::ExtractRequestValue", host::faults::Kind::kThrowBadAlloc, true, 0},
		{"CreateObject", host::faults::Kind::kThrowBadAlloc, true, 0},
		{"IParvoAttrMap::SetEntry", host::faults::Kind::kThrowHostException, true, 0},
		{"IParvoAttrMap::SetEntry", host::faults::Kind::kThrowBadAlloc, true, 1},
		{"TextAttrScriptUtility::AddAttribute", host::faults::Kind::kThrowHostException, true, 0},
	};
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}, {2, 2.0}, {3, 3.0}});
	BeginRequests();

	for (const ThrowCase& test : cases) {
		SCOPED_TRACE(test.point);
		host::ScriptRequest request = test.put
			? host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(4, 4.0), Pair(5, 5.0)}))
			: host::ScriptRequest::Get();
		EXPECT_EQ(Pre(p_ParvoCharAttr, request), kSuccess);
		host::faults::ThrowAt(test.point, test.kind, test.skip);
		// The expected exception type follows the armed kind: std::bad_alloc or HostException.
		if (test.kind == host::faults::Kind::kThrowBadAlloc)
			EXPECT_THROW(Access(p_ParvoCharAttr, request), std::bad_alloc);
		else
			EXPECT_THROW(Access(p_ParvoCharAttr, request), HostException);
		// The count must exceed skip; otherwise the case would pass without its fault ever being
		// hit.
		EXPECT_GT(host::faults::HitCount(test.point), test.skip) << "the fault was never reached";
		host::faults::Clear();
		// Checked right after the throw and before Post, so the references are given back by the
		// unwinding itself.
		EXPECT_EQ(TextRefsTaken(), 0);
		// After the throw, Post on a put answers kFailure, while on a get it still succeeds.
		EXPECT_EQ(Post(p_ParvoCharAttr, request), test.put ? kFailure : kSuccess);
		EXPECT_TRUE(request.GetReturnValues().empty());
		const Held now = HeldAttribute(kParvoCharAttrBoss);
		// The exception leaves the text's attribute and its three entries untouched.
		EXPECT_EQ(now.boss, before);
		EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}, {2, 2.0}, {3, 3.0}}));
	}
	// Checked once, across all the cases: no command was issued and no attribute was applied by
	// any of them.
	EXPECT_TRUE(TextCalls().empty()) << "nothing was queued or applied";
}

}  // namespace
