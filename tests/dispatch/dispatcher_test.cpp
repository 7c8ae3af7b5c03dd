// The dispatcher with fake providers: routing, the host's refusals, the calling order of the
// provider entries, and what a request answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <new>

#include "Dispatcher.h"
#include "FakeObjects.h"
#include "HostErrorCodes.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Testing.h"

namespace {

using namespace dispatchtest;
using host::kAccessReadOnly;
using host::kAccessReadWrite;
using host::kAccessWriteOnly;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr ScriptID kThing = 'thng';
constexpr ScriptID kDerivedThing = 'drth';  // based on kThing
constexpr ScriptID kPart = 'part';
constexpr ScriptID kReadWrite = 'prrw';
constexpr ScriptID kReadOnly = 'prro';
constexpr ScriptID kWriteOnly = 'prwo';
constexpr ScriptID kVersioned = 'prvs';
constexpr ScriptID kUnrouted = 'prno';
constexpr ScriptID kMethod = 'mthd';
// The largest int32 version serves as the open upper end of the provider ranges.
constexpr ScriptVersion kLatest = 0x7FFFFFFF;

class DispatcherTest : public testing::Test {
protected:
	void SetUp() override
	{
		// The session is reset and the fakes are registered first; the scripting model is then
		// cleared and rebuilt, so no test sees another test's classes or routes.
		host::Session::Get().Reset();
		host::faults::Clear();
		RegisterFakes();
		host::ScriptingModel& model = host::ScriptingModel::Get();
		model.Clear();
		// kDerivedThing names kThing as its base, which is how the base type's provider can serve
		// it.
		model.AddObjectType({kThing, "thing", "things", kInvalidClass, kInvalidScriptID});
		model.AddObjectType({kDerivedThing, "derived thing", "derived things", kInvalidClass, kThing});
		model.AddObjectType({kPart, "part", "parts", kInvalidClass, kInvalidScriptID});
		model.AddProviderObject(kFakeProviderBoss, 50, kLatest, kThing);
		model.AddProviderCollection(kFakeProviderBoss, 50, kLatest, kThing, kPart);
		model.AddProviderProperty(kFakeProviderBoss, 50, kLatest, kThing, kReadWrite, kAccessReadWrite);
		model.AddProviderProperty(kFakeProviderBoss, 50, kLatest, kThing, kReadOnly, kAccessReadOnly);
		model.AddProviderProperty(kFakeProviderBoss, 50, kLatest, kThing, kWriteOnly, kAccessWriteOnly);
		// kVersioned is split between the two classes. Versions 50 to 59 go to kFakeProviderBoss,
		// versions 60 and above go to kOtherFakeProviderBoss, and nothing serves versions below
		// 50.
		model.AddProviderProperty(kFakeProviderBoss, 50, 59, kThing, kVersioned, kAccessReadWrite);
		model.AddProviderProperty(kOtherFakeProviderBoss, 60, kLatest, kThing, kVersioned, kAccessReadWrite);
		// Providers are created only after the model lists their classes. A failure here ends
		// SetUp.
		ASSERT_TRUE(fDispatcher.CreateProviders());
		fThing = NewScript(kThing);
		// Every get appends int32 42 unless a test changes Fake().value.
		Fake().value.SetInt32(42);
	}

	void TearDown() override
	{
		// The script and the state, which may hold object values, are dropped before the providers
		// are released.
		fThing.reset();
		Fake() = FakeProviderState();
		fDispatcher.ReleaseProviders();
	}

	// The format matches FakeProvider::Record, so expected lines compare as plain strings with
	// Fake().calls.
	static std::string Call(ClassID boss, const char* call, ScriptID id, const char* kind)
	{
		char text[128];
		std::snprintf(text, sizeof text, "0x%X %s 0x%X %s", boss, call, id.Get(), kind);
		return text;
	}

	host::Dispatcher fDispatcher;
	InterfacePtr<IScript> fThing;
};

TEST_F(DispatcherTest, GetCallsPreAccessPostInOrderAndAnswersTheAppendedValue)
{
	// The audit is expected to be balanced at the end. The get must therefore leave reference
	// counts as it found them.
	host::RefAudit audit;
	ScriptData value;
	EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), kSuccess);
	EXPECT_EQ(value, Fake().value);
	EXPECT_THAT(Fake().calls, ElementsAre(
		Call(kFakeProviderBoss, "PreAccessProperty", kReadWrite, "get"),
		Call(kFakeProviderBoss, "AccessProperty", kReadWrite, "get"),
		Call(kFakeProviderBoss, "PostAccessProperty", kReadWrite, "get")));
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(DispatcherTest, PutHandsTheValueToTheProviderInAPutRequest)
{
	host::RefAudit audit;
	ScriptData value;
	value.SetPMString(PMString("new"));
	EXPECT_EQ(fDispatcher.SetProperty(fThing.get(), kReadWrite, value, RequestContext()), kSuccess);
	EXPECT_EQ(Fake().putValue, value);
	EXPECT_THAT(Fake().calls, ElementsAre(
		Call(kFakeProviderBoss, "PreAccessProperty", kReadWrite, "put"),
		Call(kFakeProviderBoss, "AccessProperty", kReadWrite, "put"),
		Call(kFakeProviderBoss, "PostAccessProperty", kReadWrite, "put")));
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

// Each case is refused with its error code before any provider entry runs, so Fake().calls stays
// empty: a put to a read-only property, a get of a write-only property, and a property with no
// route in either direction.
TEST_F(DispatcherTest, TheDeclaredAccessIsEnforcedBeforeAnyProviderCall)
{
	struct Case { ScriptID property; bool put; ErrorCode expected; };
	const Case cases[] = {
		{kReadOnly, true, kPropertyReadOnlyError},
		{kWriteOnly, false, kPropertyWriteOnlyError},
		{kUnrouted, false, kNoProviderError},
		{kUnrouted, true, kNoProviderError},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.property.Get());
		Fake().calls.clear();
		host::RefAudit audit;
		ScriptData value;
		value.SetInt32(7);
		const ErrorCode answer = c.put ? fDispatcher.SetProperty(fThing.get(), c.property, value, RequestContext())
			: fDispatcher.GetProperty(fThing.get(), c.property, RequestContext(), value);
		EXPECT_EQ(answer, c.expected);
		EXPECT_THAT(Fake().calls, IsEmpty());
		EXPECT_TRUE(audit.Balanced()) << audit.Report();
	}
}

TEST_F(DispatcherTest, TheAllowedDirectionOfAOneWayPropertyReachesTheProvider)
{
	ScriptData value;
	EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadOnly, RequestContext(), value), kSuccess);
	EXPECT_EQ(value, Fake().value);
	value.SetInt32(3);
	EXPECT_EQ(fDispatcher.SetProperty(fThing.get(), kWriteOnly, value, RequestContext()), kSuccess);
	EXPECT_EQ(Fake().putValue, value);
}

TEST_F(DispatcherTest, TheRequestVersionSelectsTheProviderEntry)
{
	struct Case { ScriptVersion version; ClassID boss; };
	// Versions 50 and 59 reach the first class, and 60 and kLatest reach the other one.
	const Case cases[] = {{50, kFakeProviderBoss}, {59, kFakeProviderBoss}, {60, kOtherFakeProviderBoss}, {kLatest, kOtherFakeProviderBoss}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.version);
		Fake().calls.clear();
		ScriptData value;
		EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kVersioned, RequestContext(c.version), value), kSuccess);
		// Pre, Access and Post make three lines, and index 1 is the Access call that names the
		// serving class.
		ASSERT_EQ(Fake().calls.size(), 3u);
		EXPECT_EQ(Fake().calls[1], Call(c.boss, "AccessProperty", kVersioned, "get"));
	}
	ScriptData value;
	// Version 49 lies below both ranges, so no provider serves it.
	EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kVersioned, RequestContext(49), value), kNoProviderError);
}

TEST_F(DispatcherTest, AnObjectOfADerivedTypeIsServedByTheProviderOfItsBase)
{
	InterfacePtr<IScript> derived = NewScript(kDerivedThing);
	ScriptData value;
	// kReadWrite is declared only for kThing, yet the derived object's get reaches the kThing
	// provider.
	EXPECT_EQ(fDispatcher.GetProperty(derived.get(), kReadWrite, RequestContext(), value), kSuccess);
	EXPECT_EQ(value, Fake().value);
	EXPECT_EQ(fDispatcher.CallMethod(derived.get(), kMethod, RequestContext()), kSuccess);
	InterfacePtr<IScript> part = NewScript(kPart);
	// kPart is not derived from kThing and has no kReadWrite route of its own.
	EXPECT_EQ(fDispatcher.GetProperty(part.get(), kReadWrite, RequestContext(), value), kNoProviderError);
}

TEST_F(DispatcherTest, TheFirstFailureOfPreAccessPostIsTheAnswerAndPostFollowsEveryPre)
{
	struct Case { ErrorCode pre, access, post, expected; int calls; };
	// The answer is the first nonzero code among Pre, Access and Post. For example, with {0, 12,
	// 13} Access fails with 12, Post still runs and fails with 13, and the answer is 12. On any
	// failure the value stays empty.
	const Case cases[] = {
		{11, 0, 0, 11, 2},   // Access is skipped, Post still comes
		{0, 12, 0, 12, 3},
		{0, 0, 13, 13, 3},
		{0, 12, 13, 12, 3},
		{11, 0, 13, 11, 2},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << c.pre << "/" << c.access << "/" << c.post);
		Fake().calls.clear();
		Fake().pre = c.pre;
		Fake().access = c.access;
		Fake().post = c.post;
		host::RefAudit audit;
		ScriptData value;
		EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), c.expected);
		EXPECT_EQ(value.GetType(), ScriptData::s_empty);
		ASSERT_EQ(Fake().calls.size(), static_cast<size_t>(c.calls));
		EXPECT_EQ(Fake().calls.back(), Call(kFakeProviderBoss, "PostAccessProperty", kReadWrite, "get"));
		EXPECT_TRUE(audit.Balanced()) << audit.Report();
	}
}

TEST_F(DispatcherTest, AGetAnswersOnlyTheOneValueAppendedForTheObjectAndProperty)
{
	ScriptData value;
	value.SetBoolean(kTrue);
	// With nothing appended, the get succeeds and the preset boolean is replaced by an empty
	// value.
	Fake().valuesToAppend = 0;
	EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), kSuccess);
	EXPECT_EQ(value.GetType(), ScriptData::s_empty);

	Fake().valuesToAppend = 2;
	// Two values for the same object and property make the get answer kFailure.
	EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), kFailure);

	Fake().valuesToAppend = 1;
	// A value appended for a different object is ignored, so the answer stays empty while the
	// references still balance.
	Fake().appendForOtherObject = true;
	host::RefAudit audit;
	EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), kSuccess);
	EXPECT_EQ(value.GetType(), ScriptData::s_empty);
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(DispatcherTest, AnObjectValueKeepsItsOwnReferenceAndTheRequestGivesUpItsOwn)
{
	InterfacePtr<IScript> answer = NewScript(kPart);
	Fake().value.SetObject(answer.get());
	host::RefAudit audit;
	{
		ScriptData value;
		EXPECT_EQ(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), kSuccess);
		// held takes its own reference to the answered object. Once it and value go out of scope,
		// the audit must balance.
		InterfacePtr<IScript> held(value.QueryObject());
		EXPECT_EQ(held.get(), answer.get());
	}
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
	// The state stops holding the object before answer releases it at the end of the test.
	Fake().value.Clear();
}

TEST_F(DispatcherTest, AnExceptionFromTheProviderPassesThroughWithReferencesBalanced)
{
	InterfacePtr<IScript> answer = NewScript(kPart);
	Fake().value.SetObject(answer.get());
	Fake().throwInAccess = true;
	host::RefAudit audit;
	ScriptData value;
	// The exception leaves GetProperty unchanged. Post is not called, so only two lines are
	// recorded, and the object appended before the throw is still released.
	EXPECT_THROW(fDispatcher.GetProperty(fThing.get(), kReadWrite, RequestContext(), value), std::bad_alloc);
	EXPECT_THAT(Fake().calls, ElementsAre(
		Call(kFakeProviderBoss, "PreAccessProperty", kReadWrite, "get"),
		Call(kFakeProviderBoss, "AccessProperty", kReadWrite, "get")));
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
	Fake().value.Clear();
}

TEST_F(DispatcherTest, CollectionsAskForTheElementTypeInAGetRequest)
{
	Fake().numObjects = 3;
	host::RefAudit audit;
	int32 count = -1;
	// CountElements reaches GetNumObjects as a get request whose desired type is kPart.
	EXPECT_EQ(fDispatcher.CountElements(fThing.get(), kPart, RequestContext(), count), kSuccess);
	EXPECT_EQ(count, 3);
	EXPECT_EQ(Fake().desiredType, kPart);
	{
		InterfacePtr<IScript> element;
		// Element index 2 is passed on to AppendNthObject as n, which the call log shows in the ID
		// slot.
		EXPECT_EQ(fDispatcher.GetElement(fThing.get(), kPart, 2, RequestContext(), element), kSuccess);
		ASSERT_TRUE(element);
		EXPECT_EQ(element->GetObjectScriptID(), kPart);
	}
	EXPECT_THAT(Fake().calls, ElementsAre(
		Call(kFakeProviderBoss, "GetNumObjects", kPart, "get"),
		Call(kFakeProviderBoss, "AppendNthObject", 2, "get")));
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(DispatcherTest, AnElementRequestFailsUnlessExactlyOneObjectCameWithoutError)
{
	struct Case { int objects; ErrorCode append, expected; };
	// The element request succeeds only when exactly one object is appended with no error. Zero or
	// two objects give kFailure, and an error from AppendNthObject is passed through as it is.
	const Case cases[] = {{0, kSuccess, kFailure}, {2, kSuccess, kFailure}, {1, kIndexOutOfRangeError, kIndexOutOfRangeError}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.objects);
		Fake().objectsToAppend = c.objects;
		Fake().append = c.append;
		host::RefAudit audit;
		// element starts non-nil, and every failing case must reset it to nil.
		InterfacePtr<IScript> element = NewScript(kThing);
		EXPECT_EQ(fDispatcher.GetElement(fThing.get(), kPart, 0, RequestContext(), element), c.expected);
		EXPECT_FALSE(element);
		EXPECT_TRUE(audit.Balanced()) << audit.Report();
	}
}

TEST_F(DispatcherTest, UnroutedCollectionsAndMethodsAnswerNoProvider)
{
	InterfacePtr<IScript> part = NewScript(kPart);
	int32 count = 5;
	InterfacePtr<IScript> element;
	EXPECT_EQ(fDispatcher.CountElements(fThing.get(), kThing, RequestContext(), count), kNoProviderError);
	// A request without a provider still sets count to 0, overwriting the preset 5.
	EXPECT_EQ(count, 0);
	EXPECT_EQ(fDispatcher.GetElement(part.get(), kPart, 0, RequestContext(), element), kNoProviderError);
	EXPECT_EQ(fDispatcher.CallMethod(part.get(), kMethod, RequestContext()), kNoProviderError);
	// kThing is served only from version 50 on, so a method call at version 49 finds no provider.
	EXPECT_EQ(fDispatcher.CallMethod(fThing.get(), kMethod, RequestContext(49)), kNoProviderError);
	EXPECT_THAT(Fake().calls, IsEmpty());
}

TEST_F(DispatcherTest, AMethodGoesToHandleMethodInARequestThatIsNeitherGetNorPut)
{
	Fake().method = kMethodNotHandledError;
	// The error from HandleMethod is passed back unchanged.
	EXPECT_EQ(fDispatcher.CallMethod(fThing.get(), kMethod, RequestContext()), kMethodNotHandledError);
	EXPECT_THAT(Fake().calls, ElementsAre(Call(kFakeProviderBoss, "HandleMethod", kMethod, "neither")));
}

TEST_F(DispatcherTest, ANilObjectIsAFailureWithoutProviderCalls)
{
	ScriptData value;
	int32 count = 0;
	InterfacePtr<IScript> element;
	// A nil object fails all five entry points with kFailure before any provider is consulted.
	EXPECT_EQ(fDispatcher.GetProperty(nil, kReadWrite, RequestContext(), value), kFailure);
	EXPECT_EQ(fDispatcher.SetProperty(nil, kReadWrite, value, RequestContext()), kFailure);
	EXPECT_EQ(fDispatcher.CountElements(nil, kPart, RequestContext(), count), kFailure);
	EXPECT_EQ(fDispatcher.GetElement(nil, kPart, 0, RequestContext(), element), kFailure);
	EXPECT_EQ(fDispatcher.CallMethod(nil, kMethod, RequestContext()), kFailure);
	EXPECT_THAT(Fake().calls, IsEmpty());
}

TEST_F(DispatcherTest, ProvidersAreMadeOncePerClassAndHeldUntilReleased)
{
	// Each provider class named in the model gets its own instance. kFakeScriptBoss is not a
	// provider class, so Provider answers nil for it.
	IScriptProvider* provider = fDispatcher.Provider(kFakeProviderBoss);
	ASSERT_NE(provider, nil);
	EXPECT_NE(fDispatcher.Provider(kOtherFakeProviderBoss), nil);
	EXPECT_NE(provider, fDispatcher.Provider(kOtherFakeProviderBoss));
	EXPECT_EQ(fDispatcher.Provider(kFakeScriptBoss), nil);
	host::RefAudit audit;
	// Releasing gives up references taken before the audit began, so the audit shows a change.
	// Afterwards Provider answers nil.
	fDispatcher.ReleaseProviders();
	EXPECT_FALSE(audit.Balanced());
	EXPECT_EQ(fDispatcher.Provider(kFakeProviderBoss), nil);
}

TEST_F(DispatcherTest, AProviderClassThatCannotBeMadeIsNamedAndItsRequestsFindNoProvider)
{
	// Class 0xFA0009AB is not registered with the session, so no provider can be made for it.
	host::ScriptingModel::Get().AddProviderProperty(0xFA0009AB, 50, kLatest, kPart, kReadWrite, kAccessReadWrite);
	std::string error;
	// CreateProviders reports failure and names the class in hex in the error text. Providers for
	// the other classes are still made.
	EXPECT_FALSE(fDispatcher.CreateProviders(&error));
	EXPECT_THAT(error, testing::HasSubstr("0xFA0009AB"));
	EXPECT_NE(fDispatcher.Provider(kFakeProviderBoss), nil);
	InterfacePtr<IScript> part = NewScript(kPart);
	ScriptData value;
	// The route that names the class that could not be made finds no provider.
	EXPECT_EQ(fDispatcher.GetProperty(part.get(), kReadWrite, RequestContext(), value), kNoProviderError);
}

}  // namespace
