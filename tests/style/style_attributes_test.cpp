// The thirteen attributes and the six write-only values of a style: each script ID reaches
// exactly its own getter or setter of the companion, and no other.
#include <sstream>

#include <gmock/gmock.h>

#include "HostErrorCodes.h"
#include "StyleProviderTest.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

// The code is the suffix of the companion's logged getter and setter names. The attribute indexes
// fAttributes, and the three IDs are how a script reaches the minimum, maximum and step.
struct AttributeRow {
	const char* code;
	companion::Attribute attribute;
	ScriptID minID;
	ScriptID maxID;
	ScriptID stepID;
};

// Each code builds a logged name. For example, "FS" with role "Max" gives
// "IParvoStyleData::GetMaxFS".
const AttributeRow kAttributes[] = {
	{"FS", companion::kFS, 'mifs', 'mafs', 'sifs'},
	{"LE", companion::kLE, 'mile', 'male', 'sile'},
	{"TR", companion::kTR, 'mitr', 'matr', 'sitr'},
	{"HS", companion::kHS, 'mihs', 'mahs', 'sihs'},
	{"SB", companion::kSB, 'misb', 'masb', 'sisb'},
	{"SA", companion::kSA, 'misa', 'masa', 'sisa'},
	{"WS", companion::kWS, 'miws', 'maws', 'siws'},
	{"LS", companion::kLS, 'mils', 'mals', 'sils'},
	{"GS", companion::kGS, 'migs', 'mags', 'sigs'},
	{"AL", companion::kAL, 'mial', 'maal', 'sial'},
	{"TF", companion::kTF, 'mitf', 'matf', 'sitf'},
	{"MF", companion::kMF, 'mimf', 'mamf', 'simf'},
	{"BF", companion::kBF, 'mibf', 'mabf', 'sibf'},
};

// The value indexes fWriteOnly. The setter is the exact prefix the call log must show.
struct WriteOnlyRow {
	ScriptID id;
	companion::WriteOnlyValue value;
	const char* setter;
};

const WriteOnlyRow kWriteOnly[] = {
	{'cwsi', companion::kCwsi, "IParvoStyleCmdData::SetCwsi"},
	{'cwsx', companion::kCwsx, "IParvoStyleCmdData::SetCwsx"},
	{'clsi', companion::kClsi, "IParvoStyleCmdData::SetClsi"},
	{'clsx', companion::kClsx, "IParvoStyleCmdData::SetClsx"},
	{'cgsi', companion::kCgsi, "IParvoStyleCmdData::SetCgsi"},
	{'cgsx', companion::kCgsx, "IParvoStyleCmdData::SetCgsx"},
};

class StyleAttributeTest : public StyleProviderTest {
protected:
	// The expected log entry for making the modify-style command, carrying fStyle's UID number.
	std::string CreateCall() const
	{
		return "IParvoCmdUtils::CreateModifyStyleCmd(style " + std::to_string(fStyle.Get()) + ")";
	}
};

// Covers all 39 IDs (13 rows by 3 roles). Every seeded field differs, so a getter of the wrong
// field returns a wrong value. The log must also show exactly that one style-data getter and no
// command utilities.
TEST_F(StyleAttributeTest, GetOfEachMinimumMaximumAndStepReadsOnlyItsOwnGetter)
{
	BeginAudit();
	for (const AttributeRow& row : kAttributes) {
		const companion::AttributeRange& stored = fStyleSpec.fAttributes[row.attribute];
		const struct { ScriptID id; const char* role; PMReal value; } roles[] = {
			{row.minID, "Min", stored.fMin}, {row.maxID, "Max", stored.fMax}, {row.stepID, "Step", stored.fStep}};
		for (const auto& role : roles) {
			SCOPED_TRACE(Describe(role.id));
			// The log is cleared for each ID, so Calls sees only this access.
			host::calllog::Clear();
			host::ScriptRequest request = host::ScriptRequest::Get();
			EXPECT_EQ(Access(fStyle, role.id, request), kSuccess);
			EXPECT_EQ(ReturnedValue(request, role.id), values::Real(role.value.GetValue()));
			EXPECT_THAT(Calls("IParvoStyleData::"),
				ElementsAre(std::string("IParvoStyleData::Get") + role.role + row.code));
			EXPECT_THAT(Calls("IParvoCmdUtils::"), IsEmpty());
		}
	}
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StyleAttributeTest, PutOfEachMinimumAndMaximumSetsOnlyItsOwnFieldThroughOneCommand)
{
	companion::StyleDescription expected = fStyleSpec;
	BeginAudit();
	// Each put gets its own value, 10.5, 11.5 and so on up to 35.5 for the 26 puts, so a value
	// landing in an earlier field would show.
	double next = 10.5;
	for (const AttributeRow& row : kAttributes) {
		companion::AttributeRange& range = expected.fAttributes[row.attribute];
		const struct { ScriptID id; const char* role; PMReal& field; } roles[] = {
			{row.minID, "Min", range.fMin}, {row.maxID, "Max", range.fMax}};
		for (const auto& role : roles) {
			SCOPED_TRACE(Describe(role.id));
			host::calllog::Clear();
			const double value = next++;
			EXPECT_EQ(Put(fStyle, role.id, values::Real(value)), kSuccess);
			// role.field refers into expected, so expected accumulates every put. The comparison
			// below then catches a put that undid an earlier one or touched another field.
			role.field = value;
			std::ostringstream setter;
			// Streamed as the log writes it. The first row's minimum gives
			// "IParvoStyleCmdData::SetMinFS(10.5)".
			setter << "IParvoStyleCmdData::Set" << role.role << row.code << "(" << value << ")";
			EXPECT_THAT(Calls("IParvoStyleCmdData::"), ElementsAre(setter.str()));
			EXPECT_THAT(Calls("IParvoCmdUtils::"), ElementsAre(CreateCall()));
			EXPECT_THAT(Calls("CmdUtils::ProcessCommand"), SizeIs(1));
			EXPECT_EQ(Stored(fStyle), DescribeStyle(expected));
		}
	}
}

TEST_F(StyleAttributeTest, PutOfAStepIsTheBaseClassesAndChangesNothing)
{
	BeginAudit();
	for (const AttributeRow& row : kAttributes) {
		SCOPED_TRACE(Describe(row.stepID));
		host::calllog::Clear();
		// A step is not handled here: the put returns kRepresentProviderNotHandledError, the base
		// class's answer.
		EXPECT_EQ(Put(fStyle, row.stepID, values::Real(4)), kRepresentProviderNotHandledError);
		// The command is made and dropped unprocessed.
		EXPECT_THAT(Calls("IParvoCmdUtils::"), ElementsAre(CreateCall()));
		EXPECT_THAT(Calls("IParvoStyleCmdData::"), IsEmpty());
		EXPECT_THAT(Calls("CmdUtils::ProcessCommand"), IsEmpty());
	}
	EXPECT_EQ(Stored(fStyle), DescribeStyle(fStyleSpec));
}

TEST_F(StyleAttributeTest, PutOfEachWriteOnlyValueSetsOnlyItsOwnValue)
{
	companion::StyleDescription expected = fStyleSpec;
	BeginAudit();
	// The six puts carry 0.5 to 5.5.
	double next = 0.5;
	for (const WriteOnlyRow& row : kWriteOnly) {
		SCOPED_TRACE(Describe(row.id));
		host::calllog::Clear();
		const double value = next++;
		EXPECT_EQ(Put(fStyle, row.id, values::Real(value)), kSuccess);
		expected.fWriteOnly[row.value] = value;
		std::ostringstream setter;
		setter << row.setter << "(" << value << ")";
		EXPECT_THAT(Calls("IParvoStyleCmdData::"), ElementsAre(setter.str()));
		EXPECT_THAT(Calls("CmdUtils::ProcessCommand"), SizeIs(1));
		EXPECT_EQ(Stored(fStyle), DescribeStyle(expected));
	}
}

TEST_F(StyleAttributeTest, GetOfAWriteOnlyValueIsTheBaseClassesAndAsksNoStyleData)
{
	BeginAudit();
	for (const WriteOnlyRow& row : kWriteOnly) {
		SCOPED_TRACE(Describe(row.id));
		host::calllog::Clear();
		host::ScriptRequest request = host::ScriptRequest::Get();
		// Write-only values are not read: the base class's not-handled code comes back with no
		// return value.
		EXPECT_EQ(Access(fStyle, row.id, request), kRepresentProviderNotHandledError);
		EXPECT_THAT(request.GetReturnValues(), IsEmpty());
		EXPECT_THAT(Calls("IParvoStyleData::"), IsEmpty());
	}
}

// Int32 and Int16 values are accepted where a real is expected. The logged setter argument shows
// the integer.
TEST_F(StyleAttributeTest, IntegerValuesAreRealsForMinimaMaximaAndWriteOnlyValues)
{
	const struct { ScriptID id; ScriptData value; const char* setter; } cases[] = {
		{'mafs', values::Int32(12), "IParvoStyleCmdData::SetMaxFS(12)"},
		{'mibf', values::Int16(-3), "IParvoStyleCmdData::SetMinBF(-3)"},
		{'cwsx', values::Int32(2), "IParvoStyleCmdData::SetCwsx(2)"},
	};
	companion::StyleDescription expected = fStyleSpec;
	expected.fAttributes[companion::kFS].fMax = 12;
	expected.fAttributes[companion::kBF].fMin = -3;
	expected.fWriteOnly[companion::kCwsx] = 2;
	BeginAudit();
	for (const auto& entry : cases) {
		SCOPED_TRACE(Describe(entry.value));
		host::calllog::Clear();
		EXPECT_EQ(Put(fStyle, entry.id, entry.value), kSuccess);
		EXPECT_THAT(Calls("IParvoStyleCmdData::"), ElementsAre(entry.setter));
	}
	// Checked once after all three puts, so each must keep the previous ones.
	EXPECT_EQ(Stored(fStyle), DescribeStyle(expected));
}

}  // namespace
