// Writes of a style that go wrong: a value of the wrong kind, an extraction or a command that
// fails, and exceptions from the host or the companion. None of them may change the style, and
// none may answer success.
#include <new>

#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "HostException.h"
#include "IParvoStyleCmdData.h"
#include "StyleProviderTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

namespace faults = host::faults;

class StylePutTest : public StyleProviderTest {
protected:
	// Neither the command was made nor any command processed.
	void ExpectNoCommand() const
	{
		EXPECT_THAT(Calls("IParvoCmdUtils::"), IsEmpty());
		EXPECT_THAT(Calls("CmdUtils::ProcessCommand"), IsEmpty());
	}
};

TEST_F(StylePutTest, AValueOfTheWrongKindIsReportedInvalidAndMakesNoCommand)
{
	// Non-real kinds (string, list, empty, bool, enum) for real properties, and non-string kinds
	// for the name.
	const struct { ScriptID id; ScriptData value; } cases[] = {
		{'mafs', values::String("12")},
		{'mafs', values::List({values::Real(12)})},
		{'mafs', ScriptData()},
		{'mafs', values::Bool(true)},
		{'mafs', values::Enum('trfs')},
		{'cgsx', values::String("0.5")},
		{'pnam', values::Real(3)},
		{'pnam', values::Int32(3)},
		{'pnam', values::List({values::String("Body")})},
		{'pnam', ScriptData()},
	};
	BeginAudit();
	for (const auto& entry : cases) {
		SCOPED_TRACE(Describe(entry.id) + " " + Describe(entry.value));
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Put(entry.id, entry.value);
		EXPECT_EQ(Access(fStyle, entry.id, request), kInvalidScriptValueError);
		// Exactly one error is recorded in the request, under the same ID and code.
		ASSERT_EQ(request.GetErrors().size(), 1u);
		EXPECT_EQ(request.GetErrors()[0].id, entry.id);
		EXPECT_EQ(request.GetErrors()[0].code, kInvalidScriptValueError);
		// Reported through ScriptErrorUtils once, naming the property.
		EXPECT_THAT(Calls("ScriptErrorUtils::"),
			ElementsAre("ScriptErrorUtils::SetInvalidValueError(" + Describe(entry.id) + ")"));
		ExpectNoCommand();
	}
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StylePutTest, AFailedCommandAnswersTheProcessorsCode)
{
	const struct { const char* point; ScriptID id; ScriptData value; } cases[] = {
		{"ModifyStyleCmd::Do", 'mafs', values::Real(12)},
		{"ModifyStyleCmd::Do", 'pnam', values::String("Renamed")},
		{"ModifyStyleCmd::Do", 'clsi', values::Real(0.5)},
		{"CmdUtils::ProcessCommand", 'mafs', values::Real(12)},
	};
	BeginAudit();
	for (const auto& entry : cases) {
		SCOPED_TRACE(std::string(entry.point) + " " + Describe(entry.id));
		// Whether the command's Do or the processor fails, the put answers 0x4242 as given, for an
		// attribute, the name and a write-only value alike.
		faults::ErrorAt(entry.point, 0x4242);
		EXPECT_EQ(Put(fStyle, entry.id, entry.value), 0x4242);
		faults::Clear();
	}
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StylePutTest, AnyCodeFromTheExtractionEndsThePutWithThatCode)
{
	BeginAudit();
	// 'sifs' is included: the extraction comes before the command is made, so even a step put
	// makes no command when extraction fails.
	for (ErrorCode code : {kFailure, kMissingScriptValueError, ErrorCode(0x4242)}) {
		for (ScriptID id : {ScriptID('mafs'), ScriptID('pnam'), ScriptID('sifs')}) {
			SCOPED_TRACE(Describe(id) + " " + std::to_string(code));
			host::calllog::Clear();
			faults::ErrorAt("IScriptRequestData::ExtractRequestValue", code);
			EXPECT_EQ(Put(fStyle, id, values::Real(12)), code);
			faults::Clear();
			ExpectNoCommand();
		}
	}
	// A put that carries no value for the property.
	host::ScriptRequest request = host::ScriptRequest::Put('mifs', values::Real(12));
	// The request holds a value only under 'mifs', so a put of 'mafs' finds none and fails.
	EXPECT_EQ(Access(fStyle, 'mafs', request), kFailure);
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StylePutTest, NoCommandOrNoCommandDataAnswersFailureWithNothingProcessed)
{
	const std::string noCommandData = faults::QueryInterfacePoint(IID_IPARVOSTYLECMDDATA);
	// A skip of 0 nulls the first hit. A skip of 1 nulls only the second utilities query.
	const struct { std::string point; int skip; } faultsAt[] = {
		{"IParvoCmdUtils::CreateModifyStyleCmd", 0},
		{noCommandData, 0},
		// The head finds the command utilities; the put's own query does not.
		{faults::QueryUtilsPoint(IID_IPARVOCMDUTILS), 1},
	};
	BeginAudit();
	for (const auto& fault : faultsAt) {
		for (ScriptID id : {ScriptID('mafs'), ScriptID('pnam'), ScriptID('cwsi'), ScriptID('sifs')}) {
			SCOPED_TRACE(fault.point + " " + Describe(id));
			host::calllog::Clear();
			faults::NullAt(fault.point, fault.skip);
			// The name gets a string and the rest get reals, so the value itself is never what
			// fails.
			const ScriptData value = id == ScriptID('pnam') ? values::String("Renamed") : values::Real(12);
			EXPECT_EQ(Put(fStyle, id, value), kFailure);
			faults::Clear();
			EXPECT_THAT(Calls("IParvoStyleCmdData::"), IsEmpty());
			EXPECT_THAT(Calls("CmdUtils::ProcessCommand"), IsEmpty());
		}
	}
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StylePutTest, ExceptionsPassToTheHostWithEveryReferenceGivenBack)
{
	// Each throw point covers a different stage: making the command, its Do, processing, its data,
	// error reporting for a wrong-kind value, and the workspace query.
	const struct { std::string point; faults::Kind kind; ScriptID id; ScriptData value; } cases[] = {
		{"IParvoCmdUtils::CreateModifyStyleCmd", faults::Kind::kThrowBadAlloc, 'mafs', values::Real(12)},
		{"ModifyStyleCmd::Do", faults::Kind::kThrowHostException, 'mafs', values::Real(12)},
		{"CmdUtils::ProcessCommand", faults::Kind::kThrowBadAlloc, 'pnam', values::String("Renamed")},
		{faults::QueryInterfacePoint(IID_IPARVOSTYLECMDDATA), faults::Kind::kThrowHostException, 'sifs', values::Real(1)},
		{faults::QueryUtilsPoint(IID_ISCRIPTERRORUTILS), faults::Kind::kThrowBadAlloc, 'mafs', values::String("x")},
		{"ScriptUtils::QueryWorkspace", faults::Kind::kThrowHostException, 'mafs', values::Real(12)},
	};
	BeginAudit();
	for (const auto& entry : cases) {
		SCOPED_TRACE(entry.point);
		faults::ThrowAt(entry.point, entry.kind);
		// The exception's type reaches the caller unchanged.
		if (entry.kind == faults::Kind::kThrowBadAlloc)
			EXPECT_THROW(Put(fStyle, entry.id, entry.value), std::bad_alloc);
		else
			EXPECT_THROW(Put(fStyle, entry.id, entry.value), HostException);
		faults::Clear();
	}
	// None of the failed puts may have changed the style.
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

}  // namespace
