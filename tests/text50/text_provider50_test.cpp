// ParvoTextScriptProvider50 called directly: the two text properties read from the text and
// applied to it at once, the copyfit attribute list in both directions, and every refusal.
#include <cstdio>
#include <new>
#include <string>

#include <gtest/gtest.h>

#include "CScriptProvider.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "Text50Test.h"

namespace {

using companion::AttrEntries;

// A request context outside which the host's scripting utilities decline the properties.
const RequestContext kContextDeclined(kScriptVersion50, kFalse);

// Runs once for each entry of kTextProperties. The own class gets three entries out of key order
// and the other class gets one entry, so the expected list shows two things: only the property's
// own class is read, and entries come back in the iterator's order 7, 2, 5 rather than sorted.
TEST_P(Text50PropertyTest, GetAnswersTheEntriesOfItsOwnClassInIteratorOrder)
{
	GiveText(GetParam().attrClass, {{7, 1.5}, {2, -3.0}, {5, 0.25}});
	GiveText(GetParam().otherClass, {{99, 9.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Get();
	EXPECT_EQ(Access(GetParam().id, request), kSuccess);
	EXPECT_EQ(ReturnedValue(request, GetParam().id), values::List({Pair(7, 1.5), Pair(2, -3.0), Pair(5, 0.25)}));
	// Exactly one return value is appended, and it is tied to the text's own script object.
	ASSERT_EQ(request.GetReturnValues().size(), 1u);
	EXPECT_EQ(request.GetReturnValues()[0].script.get(), fScript.get());
	// The text is asked for its attribute of the class with the host's 0, as the attribute map.
	char query[80];
	// The expected query is built in hex from the parameter's class and the attribute map's
	// interface ID, so one line serves both properties; comparing the whole filtered log also
	// shows the text is queried only once.
	std::snprintf(query, sizeof query, "TextAttributeAccess::QueryTextAttribute(0, 0x%X, 0x%X)",
		static_cast<unsigned>(GetParam().attrClass), static_cast<unsigned>(IID_IPARVOATTRMAP));
	EXPECT_EQ(host::calllog::EntriesStartingWith("TextAttributeAccess::QueryTextAttribute"), std::vector<std::string>{query});
	// Next before each entry and once more to find the end.
	EXPECT_EQ(host::calllog::EntriesStartingWith("AttrMapIterator::"), (std::vector<std::string>{
		"AttrMapIterator::Next", "AttrMapIterator::GetEntry",
		"AttrMapIterator::Next", "AttrMapIterator::GetEntry",
		"AttrMapIterator::Next", "AttrMapIterator::GetEntry",
		"AttrMapIterator::Next",
	}));
}

// The put value mixes a key already held (2), a negative key and a zero value. The old attribute
// object must keep its two entries, so the provider fills a new object rather than editing the
// held one. The other class's attribute must stay the same object.
TEST_P(Text50PropertyTest, PutAppliesANewAttributeWithTheListsEntriesAtOnce)
{
	host::Boss* const before = GiveText(GetParam().attrClass, {{1, 1.0}, {2, 2.0}});
	host::Boss* const other = GiveText(GetParam().otherClass, {{8, 8.0}});
	BeginRequests();

	host::ScriptRequest request =
		host::ScriptRequest::Put(GetParam().id, values::List({Pair(2, 0.5), Pair(-4, 12.0), Pair(9, 0.0)}));
	EXPECT_EQ(Access(GetParam().id, request), kSuccess);

	// HeldAttribute reports the object the text now holds for the class together with that
	// object's entries.
	const Held now = HeldAttribute(GetParam().attrClass);
	EXPECT_NE(now.boss, before) << "a new attribute replaces the text's";
	EXPECT_EQ(now.entries, (AttrEntries{{2, 0.5}, {-4, 12.0}, {9, 0.0}}));
	EXPECT_EQ(companion::GetAttrEntries(before), (AttrEntries{{1, 1.0}, {2, 2.0}}));
	EXPECT_EQ(HeldAttribute(GetParam().otherClass).boss, other);
	// Exactly one TextAttributeAccess call, the parameter's applyCall: a put neither queries the
	// current attribute first nor applies more than once.
	EXPECT_EQ(host::calllog::EntriesStartingWith("TextAttributeAccess::"), std::vector<std::string>{GetParam().applyCall});
	// A successful put records no error and appends no return value.
	EXPECT_TRUE(request.GetErrors().empty());
	EXPECT_TRUE(request.GetReturnValues().empty());
}

// The empty list does not clear the property by removal; it is applied as a new attribute object
// that holds no entries.
TEST_P(Text50PropertyTest, PutOfTheEmptyListAppliesAnAttributeWithoutEntries)
{
	host::Boss* const before = GiveText(GetParam().attrClass, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Put(GetParam().id, values::List({}));
	EXPECT_EQ(Access(GetParam().id, request), kSuccess);
	const Held now = HeldAttribute(GetParam().attrClass);
	EXPECT_NE(now.boss, nullptr);
	EXPECT_NE(now.boss, before);
	EXPECT_TRUE(now.entries.empty());
}

// Instantiates every Text50PropertyTest once per entry of kTextProperties, under the prefix
// BothProperties.
INSTANTIATE_TEST_SUITE_P(BothProperties, Text50PropertyTest, ::testing::ValuesIn(kTextProperties));

// Two ways of having nothing to read, both answered as success with the empty list and no recorded
// error: a text holding only the paragraph class's attribute is asked for the character one, and a
// query forced to answer null.
TEST_F(Text50Test, GetOfATextWithoutTheAttributeOrWithoutEntriesAnswersTheEmptyList)
{
	GiveText(kParvoParaAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest none = host::ScriptRequest::Get();
	EXPECT_EQ(Access(p_ParvoCharAttr, none), kSuccess);
	EXPECT_EQ(ReturnedValue(none, p_ParvoCharAttr), values::List({}));

	host::ScriptRequest refused = host::ScriptRequest::Get();
	// The null fault is armed only for the second get and cleared right after it, so the first get
	// saw a real query.
	host::faults::NullAt("TextAttributeAccess::QueryTextAttribute");
	EXPECT_EQ(Access(p_ParvoParaAttr, refused), kSuccess);
	EXPECT_EQ(ReturnedValue(refused, p_ParvoParaAttr), values::List({}));
	host::faults::Clear();
	EXPECT_TRUE(none.GetErrors().empty());
	EXPECT_TRUE(refused.GetErrors().empty());
}

// An attribute that exists but has no entries: the first Next already finds the end, so GetEntry
// is never called and a single Next is logged.
TEST_F(Text50Test, AnEmptyAttributeReadsAsTheEmptyList)
{
	GiveText(kParvoCharAttrBoss, {});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Get();
	EXPECT_EQ(Access(p_ParvoCharAttr, request), kSuccess);
	EXPECT_EQ(ReturnedValue(request, p_ParvoCharAttr), values::List({}));
	EXPECT_EQ(host::calllog::EntriesStartingWith("AttrMapIterator::"), std::vector<std::string>{"AttrMapIterator::Next"});
}

// Well-formed values that take a path of their own: each is applied as the entries shown.
struct AcceptedCase {
	const char* name;
	// The value handed to the put as its request data.
	ScriptData value;
	std::vector<std::string> setEntries;  // the SetEntry calls, in order
	// The entries the character attribute must hold after the put.
	AttrEntries result;
};

// A duplicate key makes SetEntry run for both pairs in list order, and the map keeps the later
// value, giving {3, 2.0}. A pair list of three items uses only the first two. A 16-bit key and a
// 32-bit integer value are both accepted, and the value 3 is stored as 3.0.
TEST_F(Text50Test, AcceptedValuesSetTheirEntriesInListOrder)
{
	const AcceptedCase cases[] = {
		{"a key given twice is set twice, the later last", values::List({Pair(3, 1.0), Pair(3, 2.0)}),
			{"IParvoAttrMap::SetEntry(3, 1)", "IParvoAttrMap::SetEntry(3, 2)"}, {{3, 2.0}}},
		{"items after the second are ignored", values::List({values::List({values::Int32(4), values::Real(1.5), values::String("x")})}),
			{"IParvoAttrMap::SetEntry(4, 1.5)"}, {{4, 1.5}}},
		{"a 16-bit key and an integer value", values::List({values::List({values::Int16(-2), values::Int32(3)})}),
			{"IParvoAttrMap::SetEntry(-2, 3)"}, {{-2, 3.0}}},
	};
	// All cases share one text; each put replaces the attribute, so every result compares only
	// that case's entries.
	BeginRequests();

	for (const AcceptedCase& test : cases) {
		SCOPED_TRACE(test.name);
		// The log is cleared for each case so that setEntries is compared with this put's calls
		// alone.
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, test.value);
		EXPECT_EQ(Access(p_ParvoCharAttr, request), kSuccess);
		EXPECT_EQ(host::calllog::EntriesStartingWith("IParvoAttrMap::SetEntry"), test.setEntries);
		EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).entries, test.result);
		EXPECT_TRUE(request.GetErrors().empty());
	}
}

// Malformed values: each is refused whole, before any entry is set or anything applied.
struct MalformedCase {
	const char* name;
	ScriptData value;
};

// Twelve malformed values must each fail in the same way. Each answers kInvalidScriptValueError
// and records exactly one error against the property's ScriptID. No attribute map or
// TextAttributeAccess call is logged, and the text keeps its original attribute object and both
// entries.
TEST_F(Text50Test, AMalformedValueIsRefusedWholeAndNothingIsApplied)
{
	const MalformedCase cases[] = {
		{"a number", values::Int32(5)},
		{"a string", values::String("1 2")},
		{"an element that is not a list", values::List({values::Int32(1)})},
		{"a bad element between good pairs", values::List({Pair(1, 1.0), values::String("x"), Pair(2, 2.0)})},
		{"a bad element after good pairs", values::List({Pair(1, 1.0), Pair(2, 2.0), values::Real(3.0)})},
		{"an empty pair", values::List({values::List({})})},
		{"a pair of one item", values::List({Pair(1, 1.0), values::List({values::Int32(2)})})},
		{"a string key", values::List({values::List({values::String("a"), values::Real(1.0)})})},
		{"a real key", values::List({values::List({values::Real(1.5), values::Real(1.0)})})},
		{"a boolean key", values::List({values::List({values::Bool(true), values::Real(1.0)})})},
		{"a string value", values::List({values::List({values::Int32(1), values::String("1.0")})})},
		{"a list value", values::List({values::List({values::Int32(1), values::List({values::Real(1.0)})})})},
	};
	// Because nothing may be applied, this one text must keep {1, 1.0}, {5, 5.0} through every
	// case in turn.
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}, {5, 5.0}});
	BeginRequests();

	for (const MalformedCase& test : cases) {
		SCOPED_TRACE(test.name);
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, test.value);
		EXPECT_EQ(Access(p_ParvoCharAttr, request), kInvalidScriptValueError);
		ASSERT_EQ(request.GetErrors().size(), 1u);
		EXPECT_EQ(request.GetErrors()[0].id, ScriptID(p_ParvoCharAttr));
		EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
		// No IParvoAttrMap call appears even when well-formed pairs come before the bad element.
		// The whole list is therefore checked before the first SetEntry or CreateObject-made map
		// is touched.
		EXPECT_TRUE(host::calllog::EntriesStartingWith("IParvoAttrMap::").empty());
		EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::").empty());
		const Held now = HeldAttribute(kParvoCharAttrBoss);
		EXPECT_EQ(now.boss, before);
		EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}, {5, 5.0}}));
	}
}

TEST_F(Text50Test, AFailedCallAnswersItsCodeAndLeavesTheTextAsItWas)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}, {5, 5.0}});
	BeginRequests();

	for (const FailedCallCase& test : kFailedCallCases) {
		SCOPED_TRACE(test.name);
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Get();
		test.Arm();
		EXPECT_EQ(Access(p_ParvoCharAttr, request), test.code);
		// A hit count of skip + 1 means the faulted hit was the last one. Once a call fails, the
		// provider does not reach that point again.
		EXPECT_EQ(host::faults::HitCount(test.point), test.skip + 1);
		host::faults::Clear();
		// A failed call answers with its own code but records no request error, unlike a malformed
		// value, and appends no value.
		EXPECT_TRUE(request.GetReturnValues().empty());
		EXPECT_TRUE(request.GetErrors().empty());
		EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::ApplyTextAttribute").empty());
		const Held now = HeldAttribute(kParvoCharAttrBoss);
		EXPECT_EQ(now.boss, before);
		EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}, {5, 5.0}}));
	}
}

// Two refusals of a put. A request with no value answers kMissingScriptValueError. A value whose
// extraction fails with the injected 0x4444 answers kInvalidScriptValueError instead of the
// extraction's own code. Each records one error.
TEST_F(Text50Test, APutWithoutAnExtractableValueIsRefused)
{
	host::Boss* const before = GiveText(kParvoParaAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest missing(host::ScriptRequest::Kind::kPut);
	EXPECT_EQ(Access(p_ParvoParaAttr, missing), kMissingScriptValueError);
	ASSERT_EQ(missing.GetErrors().size(), 1u);
	EXPECT_EQ(missing.GetErrors()[0].id, ScriptID(p_ParvoParaAttr));
	EXPECT_EQ(missing.GetErrors()[0].code, kMissingScriptValueError);

	host::ScriptRequest unreadable = host::ScriptRequest::Put(p_ParvoParaAttr, values::List({Pair(2, 2.0)}));
	host::faults::ErrorAt("IScriptRequestData::ExtractRequestValue", 0x4444);
	EXPECT_EQ(Access(p_ParvoParaAttr, unreadable), kInvalidScriptValueError);
	host::faults::Clear();
	ASSERT_EQ(unreadable.GetErrors().size(), 1u);
	EXPECT_EQ(unreadable.GetErrors()[0].code, kInvalidScriptValueError);

	// CreateObject is never reached, so the value is read and checked before any new attribute is
	// made.
	EXPECT_EQ(host::faults::HitCount("CreateObject"), 0);
	EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::").empty());
	EXPECT_EQ(HeldAttribute(kParvoParaAttrBoss).boss, before);
}

// When the request context is declined, every request answers kFailure with no error and no return
// value. This holds for the text, the workspace or no object at all, and covers a get, a put and
// even a malformed put.
TEST_F(Text50Test, ADeclinedRequestContextAnswersOneWithoutLookingAtTheObject)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);

	for (IScript* script : {fScript.get(), workspace.get(), static_cast<IScript*>(nullptr)}) {
		host::ScriptRequest get = host::ScriptRequest::Get(kContextDeclined);
		host::ScriptRequest put = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}), kContextDeclined);
		host::ScriptRequest malformed = host::ScriptRequest::Put(p_ParvoCharAttr, values::Int32(3), kContextDeclined);
		for (host::ScriptRequest* request : {&get, &put, &malformed}) {
			EXPECT_EQ(Access(p_ParvoCharAttr, *request, script), kFailure);
			EXPECT_TRUE(request->GetErrors().empty());
			EXPECT_TRUE(request->GetReturnValues().empty());
		}
	}
	// TextAttributeAccess is never queried and nothing is logged, so the context is decided before
	// the object or the value is looked at.
	EXPECT_EQ(host::faults::HitCount(host::faults::QueryInterfacePoint(IID_ITEXTATTRIBUTEACCESS)), 0);
	EXPECT_TRUE(host::calllog::Entries().empty());
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

// Any target lacking text attribute access answers kNoTextAttributeAccessError for all four
// request kinds, without recording an error. A null script and a workspace have no such interface
// of their own; the text has to have its query forced to null.
TEST_F(Text50Test, AnObjectWithoutTextAttributeAccessIsRefusedBeforeItsValueIsLookedAt)
{
	BeginRequests();
	InterfacePtr<IScript> workspace = ScriptOf(fWorkspace);

	struct Target { const char* name; IScript* script; bool lacksAccess; };
	const Target targets[] = {
		{"no script object", nullptr, false},
		{"a workspace", workspace.get(), false},
		{"a text whose access is withheld", fScript.get(), true},
	};
	for (const Target& target : targets) {
		SCOPED_TRACE(target.name);
		host::ScriptRequest get = host::ScriptRequest::Get();
		host::ScriptRequest missing(host::ScriptRequest::Kind::kPut);
		host::ScriptRequest malformed = host::ScriptRequest::Put(p_ParvoParaAttr, values::Int32(3));
		host::ScriptRequest neither(host::ScriptRequest::Kind::kNeither);
		for (host::ScriptRequest* request : {&get, &missing, &malformed, &neither}) {
			// The fault is armed again before each request, because it is cleared after every
			// Access.
			if (target.lacksAccess)
				host::faults::NullAt(host::faults::QueryInterfacePoint(IID_ITEXTATTRIBUTEACCESS));
			EXPECT_EQ(Access(p_ParvoParaAttr, *request, target.script), kNoTextAttributeAccessError);
			host::faults::Clear();
			EXPECT_TRUE(request->GetErrors().empty());
			EXPECT_TRUE(request->GetReturnValues().empty());
		}
	}
	// Not one call is logged across all twelve accesses, so the interface check comes before the
	// value is extracted or the attribute read.
	EXPECT_TRUE(host::calllog::Entries().empty());
}

// A request that is neither a get nor a put answers kFailure even when it carries a value, and
// touches neither the log nor the text's attribute.
TEST_F(Text50Test, ARequestThatIsNeitherGetNorPutAnswersOne)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest request(host::ScriptRequest::Kind::kNeither);
	request.SetValue(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	EXPECT_EQ(Access(p_ParvoCharAttr, request), kFailure);
	EXPECT_TRUE(request.GetReturnValues().empty());
	EXPECT_TRUE(host::calllog::Entries().empty());
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

// IDs the provider does not own are passed on to the base: the object class answers c_Text, and an
// unknown ID answers kCScriptProviderNotHandledError and appends nothing.
TEST_F(Text50Test, OtherPropertiesGoToTheBaseProvider)
{
	BeginRequests();

	host::ScriptRequest objectClass = host::ScriptRequest::Get();
	EXPECT_EQ(Access(p_ObjectClass, objectClass), kSuccess);
	EXPECT_EQ(ReturnedValue(objectClass, p_ObjectClass), values::Enum(c_Text));

	host::ScriptRequest unknown = host::ScriptRequest::Get();
	EXPECT_EQ(Access('qvXx', unknown), kCScriptProviderNotHandledError);
	EXPECT_TRUE(unknown.GetReturnValues().empty());
}

// When CreateObject yields null, the put answers kFailure without recording an error, and nothing
// is applied to the text.
TEST_F(Text50Test, NoNewAttributeAnswersOneAndAppliesNothing)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	host::faults::NullAt("CreateObject");
	EXPECT_EQ(Access(p_ParvoCharAttr, request), kFailure);
	host::faults::Clear();
	EXPECT_TRUE(request.GetErrors().empty());
	EXPECT_TRUE(host::calllog::EntriesStartingWith("TextAttributeAccess::").empty());
	EXPECT_EQ(HeldAttribute(kParvoCharAttrBoss).boss, before);
}

// ApplyTextAttribute's injected code 0x5151 is answered unchanged, and the text keeps its old
// attribute object and entries.
TEST_F(Text50Test, AFailedApplicationAnswersItsCodeAndLeavesTheTextAsItWas)
{
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}});
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(2, 2.0)}));
	host::faults::ErrorAt("TextAttributeAccess::ApplyTextAttribute", 0x5151);
	EXPECT_EQ(Access(p_ParvoCharAttr, request), 0x5151);
	host::faults::Clear();
	const Held now = HeldAttribute(kParvoCharAttrBoss);
	EXPECT_EQ(now.boss, before);
	EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}}));
}

// A host or companion call that throws: the exception reaches the host, every reference taken is
// given back (the fixture's audit) and the text keeps its attribute.
struct ThrowCase {
	std::string point;
	// Whether the injected fault throws std::bad_alloc or HostException.
	host::faults::Kind kind;
	// True for a put of two pairs; false for a get.
	bool put;
	// How many hits pass before the throw. For example, Next with skip 2 throws on the third Next,
	// after two entries have been read, and the second SetEntry case throws after one entry has
	// been set.
	int skip;
};

TEST_F(Text50Test, AnExceptionPassesThroughAndEveryReferenceIsGivenBack)
{
	// The first six points lie on the get path and the last five on the put path, so each step of
	// both paths is made to throw at least once.
	const ThrowCase cases[] = {
		{host::faults::QueryUtilsPoint(IID_ISCRIPTUTILS), host::faults::Kind::kThrowHostException, false, 0},
		{"TextAttributeAccess::QueryTextAttribute", host::faults::Kind::kThrowHostException, false, 0},
		{"IParvoAttrMap::GetEntryIterator", host::faults::Kind::kThrowBadAlloc, false, 0},
		{"AttrMapIterator::Next", host::faults::Kind::kThrowBadAlloc, false, 2},
		{"AttrMapIterator::GetEntry", host::faults::Kind::kThrowHostException, false, 1},
		{"IScriptRequestData::AppendReturnValue", host::faults::Kind::kThrowHostException, false, 0},
		{"IScriptRequestData::ExtractRequestValue", host::faults::Kind::kThrowBadAlloc, true, 0},
		{"CreateObject", host::faults::Kind::kThrowBadAlloc, true, 0},
		{"IParvoAttrMap::SetEntry", host::faults::Kind::kThrowHostException, true, 0},
		{"IParvoAttrMap::SetEntry", host::faults::Kind::kThrowBadAlloc, true, 1},
		{"TextAttributeAccess::ApplyTextAttribute", host::faults::Kind::kThrowHostException, true, 0},
	};
	// One text with three entries serves every case; it must still hold the same object and
	// entries after each throw.
	host::Boss* const before = GiveText(kParvoCharAttrBoss, {{1, 1.0}, {2, 2.0}, {3, 3.0}});
	BeginRequests();

	for (const ThrowCase& test : cases) {
		SCOPED_TRACE(test.point);
		host::ScriptRequest request = test.put
			? host::ScriptRequest::Put(p_ParvoCharAttr, values::List({Pair(4, 4.0), Pair(5, 5.0)}))
			: host::ScriptRequest::Get();
		host::faults::ThrowAt(test.point, test.kind, test.skip);
		// The expected exception type follows the kind of fault that was armed.
		if (test.kind == host::faults::Kind::kThrowBadAlloc)
			EXPECT_THROW(Access(p_ParvoCharAttr, request), std::bad_alloc);
		else
			EXPECT_THROW(Access(p_ParvoCharAttr, request), HostException);
		// Greater than skip means the throwing hit really happened. A case whose point is never
		// reached fails, rather than passing on an exception from somewhere else.
		EXPECT_GT(host::faults::HitCount(test.point), test.skip) << "the fault was never reached";
		host::faults::Clear();
		// No value is left appended, even when the throw comes from GetEntry or AppendReturnValue
		// itself.
		EXPECT_TRUE(request.GetReturnValues().empty());
		const Held now = HeldAttribute(kParvoCharAttrBoss);
		EXPECT_EQ(now.boss, before);
		EXPECT_EQ(now.entries, (AttrEntries{{1, 1.0}, {2, 2.0}, {3, 3.0}}));
	}
}

}  // namespace
