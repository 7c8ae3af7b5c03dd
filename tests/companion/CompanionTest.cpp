// The companion stand-in's test fixture: a bare session, the companion, and a data snapshot.
#include "CompanionTest.h"

#include <sstream>

#include "CScript.h"
#include "PlugIn.h"
#include "companion/CompanionCalls.h"

// The plug-in ID under which this fixture registers the host's script implementation.
constexpr PluginID kTestHostPluginID = 0;

// Clears the shared state the tests touch (the companion, the session, armed faults and the call
// log) before anything is built, so nothing from the previous test carries over into this one.
void CompanionTest::SetUp()
{
	companion::Reset();
	host::Session& session = host::Session::Get();
	session.Reset();
	host::faults::Clear();
	host::calllog::Clear();
	// The host's classes that the companion adds to or derives from, and a script object for
	// the companion's persistent classes.
	session.AddClass({kDocBoss, kInvalidClass, {}});
	session.AddClass({host::Session::kUtilsBoss, kInvalidClass, {}});
	session.AddClass({kTextAttrBossBase, kInvalidClass, {}});
	// The script implementation is registered under plug-in ID 0 (kTestHostPluginID), before
	// companion::Install runs below, together with the classes added above.
	session.RegisterImplementation({kTestHostPluginID, kPersistentScriptImpl, PMFactory::Create<CScript>,
		PMFactory::Destroy<CScript>, PMFactory::Size<CScript>, nil, nil, nil});
	companion::Install();
	// The workspace is a new kDocBoss object in a fresh database. If its UID comes back invalid,
	// the ASSERT makes SetUp fail fatally and gtest skips the test body.
	host::Database* db = session.NewDatabase("Workspace");
	fWorkspace = db->RefOf(db->NewObject(kDocBoss));
	ASSERT_NE(fWorkspace.GetUID(), kInvalidUID);
}

void CompanionTest::TearDown()
{
	// A test that never started an audit fails here, unless it already failed, for instance
	// through an ASSERT that stopped it before BeginAudit; this keeps the missing audit from
	// hiding the first failure.
	if (fAudit == nullptr) {
		if (!HasFailure())
			ADD_FAILURE() << "the test never called BeginAudit";
	} else {
		// Any reference left unbalanced since BeginAudit fails the test, with the audit's report
		// as the message.
		EXPECT_TRUE(fAudit->Balanced()) << fAudit->Report();
		fAudit.reset();
	}
	// Faults the test left armed are cleared before the companion and the session are reset.
	host::faults::Clear();
	companion::Reset();
	host::Session::Get().Reset();
}

// Each value's fraction marks its role: attribute 2 gets 2.25/102.5/202.75, and write-only value 1
// gets 301.125. A min, max or step that is swapped or lost therefore shows in Describe.
UID CompanionTest::AddNumberedStyle(const char* name)
{
	companion::StyleDescription description;
	description.fName = PMString(name);
	for (int i = 0; i < companion::kAttributeCount; ++i)
		description.fAttributes[i] = {PMReal(i + 0.25), PMReal(i + 100.5), PMReal(i + 200.75)};
	for (int i = 0; i < companion::kWriteOnlyCount; ++i)
		description.fWriteOnly[i] = PMReal(i + 300.125);
	return companion::AddStyle(fWorkspace, description);
}

// Gives the name, with " translatable" when the name carries that flag, then each attribute as
// min/max/step, then each write-only value, all separated by spaces, for example "Body
// 0.25/100.5/200.75 1.25/101.5/201.75 ...".
std::string CompanionTest::Describe(const companion::StyleDescription& style)
{
	std::ostringstream out;
	out << companion::FormatString(style.fName) << (style.fName.IsTranslatable() ? " translatable" : "");
	for (const companion::AttributeRange& range : style.fAttributes)
		out << " " << range.fMin.GetValue() << "/" << range.fMax.GetValue() << "/" << range.fStep.GetValue();
	for (const PMReal& value : style.fWriteOnly)
		out << " " << value.GetValue();
	return out.str();
}

std::string CompanionTest::Describe(const companion::RuleDescription& rule)
{
	std::ostringstream out;
	// Any adjustment record that IsCompanionAdjustment rejects adds a " (foreign record)" marker
	// after the kinds, so such a record shows up in a snapshot.
	out << "kinds " << companion::FormatKinds(rule.fAdjustments);
	for (const AdjustmentRecord& record : rule.fAdjustments)
		out << (companion::IsCompanionAdjustment(record) ? "" : " (foreign record)");
	out << " objects " << companion::FormatUIDs(rule.fObjects) << " items";
	for (const companion::RuleItem& item : rule.fItems)
		out << " " << companion::FormatString(item.fName) << "=" << companion::FormatValue(item.fValue);
	return out.str();
}

// Gives a "current N" line, then one prefs line (the reals, the flags in declared order, then the
// remaining fields), then a "style N ..." line per style with a "  rule N ..." line under it per
// rule. Callers replace whole lines of this text to state what they expect.
std::string CompanionTest::Snapshot() const
{
	std::ostringstream out;
	const companion::Preferences prefs = companion::GetPreferences(fWorkspace);
	out << "current " << companion::GetCurrentStyle(fWorkspace).Get() << "\nprefs";
	for (const PMReal& r : prefs.fReals)
		out << " " << r.GetValue();
	const ParvoPrefsFlags& f = prefs.fFlags;
	out << " | " << f.fFlag1 << " " << f.fFlag2 << " " << f.fFlag3 << " " << f.fValue1 << " " << f.fValue2
		<< " " << f.fFlag4 << " " << f.fFlag5 << " " << f.fFlag6 << " " << f.fFlag7 << " " << f.fFlag8 << " | "
		<< prefs.fQvch << " " << prefs.fTewr << " " << prefs.fQvtc << " " << prefs.fQvhc << " " << prefs.fQvwr
		<< " " << prefs.fLastValue << "\n";
	for (UID styleUID : companion::GetStyles(fWorkspace)) {
		out << "style " << styleUID.Get() << " " << Describe(companion::GetStyle(Ref(styleUID))) << "\n";
		for (UID ruleUID : companion::GetRules(Ref(styleUID))) {
			out << "  rule " << ruleUID.Get();
			// An invalid UID in a style's rule list is printed on its own, and GetRule is never
			// called on it.
			if (ruleUID != kInvalidUID)
				out << " " << Describe(companion::GetRule(Ref(ruleUID)));
			out << "\n";
		}
	}
	return out.str();
}
