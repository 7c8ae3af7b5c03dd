// TextAttrScriptUtility against a small text: reports, queued attributes applied as one command,
// faults, and the references the utility holds.
#include <map>

#include "CScript.h"
#include "HostErrorCodes.h"
#include "HostException.h"
#include "InterfacePtr.h"
#include "RuntimeTest.h"
#include "TextAttrScriptUtility.h"
#include "TextAttributeAccess.h"

namespace {

// Bold and Size are two boss classes on one report implementation; GetAttributeClass returns the
// boss class, so the two stay distinguishable.
constexpr ClassID kTextBoss = 0x7E0141;
constexpr ClassID kBareTextBoss = 0x7E0142;
constexpr ClassID kBoldAttrBoss = 0x7E0143;
constexpr ClassID kSizeAttrBoss = 0x7E0144;
constexpr ImplementationID kTextScriptImpl = 0x7E0241;
constexpr ImplementationID kTextAccessImpl = 0x7E0242;
constexpr ImplementationID kTestAttrReportImpl = 0x7E0243;

// A text's attributes, one per class; applying one logs "apply <class>".
class TestTextAccess final : public CPMUnknown<TextAttributeAccess> {
public:
	explicit TestTextAccess(IPMUnknown* boss) : CPMUnknown<TextAttributeAccess>(boss) {}
	~TestTextAccess() { host::calllog::Record("text freed"); }

	// The int32 argument is ignored. An attribute counts only once it has been applied, and nil
	// comes back for one that never was.
	IPMUnknown* QueryTextAttribute(int32, ClassID attrClass, PMIID iid) const override
	{
		auto found = fAttributes.find(attrClass);
		return found == fAttributes.end() ? nil : found->second->QueryInterface(iid);
	}
	ErrorCode ApplyTextAttribute(IPMUnknown* attribute) override
	{
		// The fault is checked before AddRef, so an attribute whose application fails is never
		// held by the text.
		if (auto fault = host::faults::Hit("TestTextAccess::ApplyTextAttribute"))
			return fault->code;
		attribute->AddRef();
		// The map owns one reference per class; applying the same class again replaces and
		// releases the earlier attribute.
		fAttributes[GetClass(attribute)] = InterfacePtr<IPMUnknown>(attribute);
		host::calllog::Record("apply " + std::to_string(GetClass(attribute)));
		return kSuccess;
	}

private:
	std::map<ClassID, InterfacePtr<IPMUnknown>> fAttributes;
};

class TestAttrReport final : public CPMUnknown<IAttrReport> {
public:
	explicit TestAttrReport(IPMUnknown* boss) : CPMUnknown<IAttrReport>(boss) {}
	~TestAttrReport() { host::calllog::Record("attribute freed"); }
	ClassID GetAttributeClass() const override { return GetClass(this); }
};

class TextAttrScriptUtilityTest : public rt::RuntimeTest {
protected:
	void SetUp() override
	{
		rt::RuntimeTest::SetUp();
		rt::Register<CProxyScript>(kTextScriptImpl);
		rt::Register<TestTextAccess>(kTextAccessImpl);
		rt::Register<TestAttrReport>(kTestAttrReportImpl);
		rt::AddClass(kTextBoss, kInvalidClass, {{IID_ISCRIPT, kTextScriptImpl}, {IID_ITEXTATTRIBUTEACCESS, kTextAccessImpl}});
		rt::AddClass(kBareTextBoss, kInvalidClass, {{IID_ISCRIPT, kTextScriptImpl}});
		rt::AddClass(kBoldAttrBoss, kInvalidClass, {{IID_IATTRREPORT, kTestAttrReportImpl}});
		rt::AddClass(kSizeAttrBoss, kInvalidClass, {{IID_IATTRREPORT, kTestAttrReportImpl}});
		// fText is a transient boss with no database, unlike the persistent text in
		// ResetFreesAHolderBeforeWhatItHolds.
		fText = New<IScript>(kTextBoss, IID_ISCRIPT);
		fBold = New<IPMUnknown>(kBoldAttrBoss, IID_IATTRREPORT);
		fSize = New<IPMUnknown>(kSizeAttrBoss, IID_IATTRREPORT);
	}
	void TearDown() override
	{
		// Released before the base TearDown resets the session.
		fText.reset();
		fBold.reset();
		fSize.reset();
		rt::RuntimeTest::TearDown();
	}

	template <class T>
	static InterfacePtr<T> New(ClassID bossClass, PMIID iid)
	{
		return InterfacePtr<T>(static_cast<T*>(host::Session::Get().CreateBoss(bossClass, iid)));
	}
	static int32 Refs(const IPMUnknown* any) { return host::Boss::From(any)->GetRefCount(); }

	// The class of the text's attribute reported for attrClass; 0 for none, or the error code.
	static std::string Report(const TextAttrScriptUtility& utility, ClassID attrClass)
	{
		// The pointer starts non-nil, so "none" and a plain "error N" come out only when
		// GetAttributeReport itself sets it to nil. held adopts whatever reference it returns.
		IAttrReport* report = reinterpret_cast<IAttrReport*>(1);
		ErrorCode code = utility.GetAttributeReport(attrClass, report);
		InterfacePtr<IAttrReport> held(report);
		if (code != kSuccess)
			return "error " + std::to_string(code) + (report == nil ? "" : " with a report");
		return held ? std::to_string(held->GetAttributeClass()) : "none";
	}

	InterfacePtr<IScript> fText;
	InterfacePtr<IPMUnknown> fBold, fSize;
};

TEST_F(TextAttrScriptUtilityTest, AppliesTheQueueAsOneCommandAndEmptiesIt)
{
	host::RefAudit audit;
	IDataBase* const db = host::Session::Get().NewDatabase("Doc");
	{
		// The utility holds its own reference to the text while it lives, so the count rises to 2.
		TextAttrScriptUtility utility(fText.get(), RequestContext());
		EXPECT_EQ(Refs(fText.get()), 2);
		EXPECT_EQ(Report(utility, kBoldAttrBoss), "none");
		EXPECT_EQ(utility.AddAttribute(fBold.get()), kSuccess);
		EXPECT_EQ(utility.AddAttribute(fSize.get(), db), kSuccess);
		EXPECT_EQ(Refs(fBold.get()), 2);
		// Three log entries: the constructor and the two AddAttribute calls, which log the
		// database name or nil. Queued attributes are held, not applied.
		EXPECT_EQ(host::calllog::Entries().size(), 3u) << "nothing applied before ApplyScriptCmd";
		// The queue is applied in the order it was filled, and its size is logged first.
		EXPECT_EQ(utility.ApplyScriptCmd(), kSuccess);
		EXPECT_EQ(Report(utility, kBoldAttrBoss), std::to_string(kBoldAttrBoss));
		// Applying an emptied queue succeeds, does nothing, and logs a size of 0.
		EXPECT_EQ(utility.ApplyScriptCmd(), kSuccess);
	}
	EXPECT_EQ(host::calllog::Entries(), (std::vector<std::string>{
		"TextAttrScriptUtility::TextAttrScriptUtility(0, RequestContext(60, 1), nil)",
		"TextAttrScriptUtility::AddAttribute(0x7E0143, nil)", "TextAttrScriptUtility::AddAttribute(0x7E0144, \"Doc\")",
		"TextAttrScriptUtility::ApplyScriptCmd(2)",
		"apply " + std::to_string(kBoldAttrBoss), "apply " + std::to_string(kSizeAttrBoss),
		"TextAttrScriptUtility::ApplyScriptCmd(0)"}));
	EXPECT_EQ(Refs(fText.get()), 1);
	// Applied attributes pass to the text. The audit stays unbalanced because the text still holds
	// Bold and Size when the block ends.
	EXPECT_EQ(Refs(fBold.get()), 2) << "the text holds what was applied, the utility nothing";
	EXPECT_FALSE(audit.Balanced());
}

TEST_F(TextAttrScriptUtilityTest, AnswersTheFirstFailureAndStillAppliesTheRest)
{
	TextAttrScriptUtility utility(fText.get(), RequestContext());
	utility.AddAttribute(fBold.get());
	utility.AddAttribute(fSize.get());
	// The fault fires once, so it hits the first application (Bold) and spares Size.
	host::faults::ErrorAt("TestTextAccess::ApplyTextAttribute", 0x71, 0, 1);
	// The first failure is the answer, but the rest of the queue is still applied, and the failed
	// attribute is released rather than kept.
	EXPECT_EQ(utility.ApplyScriptCmd(), 0x71);
	EXPECT_EQ(Report(utility, kBoldAttrBoss), "none");
	EXPECT_EQ(Report(utility, kSizeAttrBoss), std::to_string(kSizeAttrBoss));
	EXPECT_EQ(Refs(fBold.get()), 1);
}

TEST_F(TextAttrScriptUtilityTest, FaultsAnswerTheirCodeAndKeepTheQueue)
{
	host::RefAudit audit;
	{
		TextAttrScriptUtility utility(fText.get(), RequestContext());
		host::faults::ErrorAt("TextAttrScriptUtility::GetAttributeReport", 0x61, 0, 1);
		// 0x61 prints as 97.
		EXPECT_EQ(Report(utility, kBoldAttrBoss), "error 97");
		host::faults::ErrorAt("TextAttrScriptUtility::AddAttribute", 0x62, 0, 1);
		// A faulted AddAttribute neither queues nor holds the attribute, and the next call
		// succeeds.
		EXPECT_EQ(utility.AddAttribute(fBold.get()), 0x62);
		EXPECT_EQ(Refs(fBold.get()), 1) << "a refused attribute is not held";
		EXPECT_EQ(utility.AddAttribute(fSize.get()), kSuccess);
		host::faults::ErrorAt("TextAttrScriptUtility::ApplyScriptCmd", 0x63, 0, 1);
		EXPECT_EQ(utility.ApplyScriptCmd(), 0x63);
		// A faulted ApplyScriptCmd applies nothing and keeps the queue with its references.
		EXPECT_TRUE(host::calllog::EntriesStartingWith("apply").empty());
		EXPECT_EQ(Refs(fSize.get()), 2) << "the queue is kept";
	}
	EXPECT_TRUE(audit.Balanced()) << "the destructor gives back the unapplied queue: " << audit.Report();
}

TEST_F(TextAttrScriptUtilityTest, ATextWithoutAttributeAccess)
{
	// This boss serves IScript but not TextAttributeAccess.
	InterfacePtr<IScript> bare(New<IScript>(kBareTextBoss, IID_ISCRIPT));
	host::RefAudit audit;
	{
		TextAttrScriptUtility utility(bare.get(), RequestContext());
		EXPECT_EQ(Report(utility, kBoldAttrBoss), "error " + std::to_string(kNoTextAttributeAccessError));
		// Queueing does not need attribute access; only reading a report and applying do.
		EXPECT_EQ(utility.AddAttribute(fBold.get()), kSuccess);
		// The balanced audit after the block shows that the unapplied attribute is released when
		// the utility goes.
		EXPECT_EQ(utility.ApplyScriptCmd(), kNoTextAttributeAccessError);
	}
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(TextAttrScriptUtilityTest, AThrowingConstructorLeaksNothing)
{
	host::RefAudit audit;
	host::faults::ThrowAt("TextAttrScriptUtility::TextAttrScriptUtility", host::faults::Kind::kThrowHostException);
	// The balanced audit shows that any reference the constructor took before throwing is given
	// back.
	EXPECT_THROW({ TextAttrScriptUtility utility(fText.get(), RequestContext()); }, HostException);
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

// A persistent text holds the attributes applied to it, which are newer than the text: the
// session must free the text first, or the text would give back references to freed objects
// (the sanitizer build sees that).
TEST_F(TextAttrScriptUtilityTest, ResetFreesAHolderBeforeWhatItHolds)
{
	host::Database* db = host::Session::Get().NewDatabase("doc");
	// This text lives in a database, so the session's Reset frees it, not an InterfacePtr.
	InterfacePtr<IScript> text(UIDRef(db, db->NewObject(kTextBoss)), IID_ISCRIPT);
	InterfacePtr<IPMUnknown> italic(New<IPMUnknown>(kBoldAttrBoss, IID_IATTRREPORT));
	{
		TextAttrScriptUtility utility(text.get(), RequestContext());
		utility.AddAttribute(italic.get());
		EXPECT_EQ(utility.ApplyScriptCmd(), kSuccess);
	}
	text.reset();
	italic.reset();
	fText.reset();
	fBold.reset();
	fSize.reset();
	// All test references are gone and the log is empty, so the first entries Reset makes are its
	// frees.
	host::calllog::Clear();
	host::Session::Get().Reset();
	std::vector<std::string> freed = host::calllog::Entries();
	// Only the first two frees matter. A shorter log is padded with empty strings and then fails
	// the comparison.
	freed.resize(2);
	EXPECT_EQ(freed, (std::vector<std::string>{"text freed", "attribute freed"}));
}

}  // namespace
