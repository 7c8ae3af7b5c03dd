// Bosses and databases: which implementations a boss makes and serves, how it is counted and
// freed, and what a failed creation leaves behind.
#include <chrono>
#include <new>

#include "InterfacePtr.h"
#include "RuntimeTest.h"
#include "UtilsBoss.h"

namespace {

using rt::ITestPart;
using rt::IID_ITESTA;
using rt::IID_ITESTB;
using rt::IID_ITESTC;

// Builds a small class table in SetUp, then checks through the session how bosses are made, which
// parts serve each interface, and how bosses are counted and freed. Parts write "make", "free"
// and, for HolderPart, "drop" entries to the call log, and most tests compare that log to learn
// the order of making and freeing. Fault points armed through host::faults make a single step
// answer nil or throw, and RefAudit confirms that a failed creation leaves no reference behind.
// Persistent bosses live in a host::Database under UIDs, and Session::Reset tears down every boss,
// class and registration.
constexpr ClassID kBaseBoss = 0x7E0111;
constexpr ClassID kDerivedBoss = 0x7E0112;
constexpr ClassID kMissingPartBoss = 0x7E0113;
constexpr ClassID kNilPartBoss = 0x7E0114;
constexpr ClassID kThrowingPartBoss = 0x7E0115;

constexpr ImplementationID kImpl1 = 0x7E0211;
constexpr ImplementationID kImpl2 = 0x7E0212;
constexpr ImplementationID kImpl3 = 0x7E0213;
constexpr ImplementationID kImpl4 = 0x7E0214;
constexpr ImplementationID kUnregisteredImpl = 0x7E0215;
constexpr ImplementationID kNilImpl = 0x7E0216;
constexpr ImplementationID kThrowingImpl = 0x7E0217;

// A part whose making asks a fault point, so that a test can make it throw.
class ThrowingPart : public rt::TestPart<kThrowingImpl> {
public:
	// TestPart's constructor has finished before Hit runs, so when the armed point throws, C++
	// destroys that base during unwinding; this is why the log shows "free 0x7E0217" right after
	// its "make".
	explicit ThrowingPart(IPMUnknown* boss) : TestPart(boss) { host::faults::Hit("ThrowingPart"); }
};

// A part that keeps one reference to another boss until it goes ("drop 0x.." when it gives it
// back), as a real part may.
template <ImplementationID kImpl>
class HolderPart : public rt::TestPart<kImpl> {
public:
	explicit HolderPart(IPMUnknown* boss) : rt::TestPart<kImpl>(boss) {}
	// Logs "drop" with this part's own ID before releasing what it holds. If that release frees
	// the held boss at once, the held boss's entries land between this drop and this part's own
	// free.
	~HolderPart() override
	{
		host::calllog::Record("drop " + rt::TestPart<kImpl>::Hex(kImpl));
		if (fHeld != nil)
			fHeld->Release();
	}
	// Takes its own reference before storing the pointer, so the caller may release its pointer
	// afterwards; other must not be nil.
	void Hold(IPMUnknown* other)
	{
		other->AddRef();
		fHeld = other;
	}

private:
	IPMUnknown* fHeld = nil;
};

// A maker that makes no part: any class listing kNilImpl fails after the parts before it have been
// made.
IPMUnknown* CreateNothing(IPMUnknown*)
{
	return nil;
}

class BossTest : public rt::RuntimeTest {
protected:
	void SetUp() override
	{
		rt::RuntimeTest::SetUp();
		rt::Register<rt::TestPart<kImpl1>>(kImpl1);
		rt::Register<rt::TestPart<kImpl2>>(kImpl2);
		rt::Register<rt::TestPart<kImpl3>>(kImpl3);
		rt::Register<rt::TestPart<kImpl4>>(kImpl4);
		rt::Register<ThrowingPart>(kThrowingImpl);
		// Registered by hand so that its maker is CreateNothing; only the plugin, the ID and the
		// maker are given, and the other slots stay null.
		host::Session::Get().RegisterImplementation({rt::kTestPlugin, kNilImpl, CreateNothing, nullptr, nullptr, nullptr, nullptr, nullptr});
		rt::AddClass(kBaseBoss, kInvalidClass, {{IID_ITESTA, kImpl1}, {IID_ITESTB, kImpl2}});
		// kDerivedBoss replaces its parent's ITESTB part with kImpl3 and adds ITESTC, so it should
		// still get ITESTA from the parent's kImpl1.
		rt::AddClass(kDerivedBoss, kBaseBoss, {{IID_ITESTB, kImpl3}, {IID_ITESTC, kImpl4}});
		// kUnregisteredImpl has no registration, so this class can never be made.
		rt::AddClass(kMissingPartBoss, kInvalidClass, {{IID_ITESTA, kImpl1}, {IID_ITESTB, kUnregisteredImpl}});
		rt::AddClass(kNilPartBoss, kInvalidClass, {{IID_ITESTA, kImpl1}, {IID_ITESTB, kNilImpl}});
		rt::AddClass(kThrowingPartBoss, kInvalidClass, {{IID_ITESTA, kImpl1}, {IID_ITESTB, kThrowingImpl}});
	}

	// The InterfacePtr adopts the one reference that CreateBoss hands back without adding another,
	// so a fresh boss counts 1. The cast is unchecked: iid must name an interface that ITestPart
	// parts implement.
	static InterfacePtr<ITestPart> Create(ClassID bossClass, PMIID iid)
	{
		return InterfacePtr<ITestPart>(static_cast<ITestPart*>(host::Session::Get().CreateBoss(bossClass, iid)));
	}
	// Queries iid on any's boss and gives the query's reference back when part leaves scope. The
	// answer 0 means the boss does not serve iid or the query answered nil.
	static ImplementationID ImplOf(const IPMUnknown* any, PMIID iid)
	{
		InterfacePtr<ITestPart> part(any, iid);
		return part ? part->GetImpl() : 0;
	}
	static std::vector<std::string> Log() { return host::calllog::Entries(); }
};

TEST_F(BossTest, ServesItsOwnPairsAndItsParentsUnlessItServesTheSameInterface)
{
	// Making order: the class's own pairs first (kImpl3, kImpl4), then the parent's pairs for
	// interfaces the class does not serve itself (kImpl1). kImpl2 is skipped because ITESTB is
	// already served.
	InterfacePtr<ITestPart> derived(Create(kDerivedBoss, IID_ITESTC));
	ASSERT_TRUE(derived);
	EXPECT_EQ(ImplOf(derived.get(), IID_ITESTA), kImpl1);
	EXPECT_EQ(ImplOf(derived.get(), IID_ITESTB), kImpl3);
	EXPECT_EQ(ImplOf(derived.get(), IID_ITESTC), kImpl4);
	EXPECT_EQ(Log(), (std::vector<std::string>{"make 0x7E0213", "make 0x7E0214", "make 0x7E0211"}))
		<< "the parent's part for an interface the class serves itself is never made";

	InterfacePtr<ITestPart> base(Create(kBaseBoss, IID_ITESTA));
	EXPECT_EQ(ImplOf(base.get(), IID_ITESTB), kImpl2);
	// A parent boss never serves what only a derived class adds.
	EXPECT_EQ(ImplOf(base.get(), IID_ITESTC), 0u);
}

TEST_F(BossTest, FreedAtTheLastReleaseInReverseOrderOfMaking)
{
	InterfacePtr<ITestPart> part(Create(kDerivedBoss, IID_ITESTA));
	// Boss::From maps an interface back to its boss, and the boss keeps one count shared by all
	// its parts.
	host::Boss* boss = host::Boss::From(part.get());
	ASSERT_NE(boss, nil);
	EXPECT_EQ(boss->GetRefCount(), 1);
	{
		// Querying a second interface of the same boss raises that shared count from 1 to 2.
		InterfacePtr<ITestPart> second(part.get(), IID_ITESTB);
		EXPECT_EQ(boss->GetRefCount(), 2);
		EXPECT_EQ(host::Boss::From(second.get()), boss);
		EXPECT_EQ(boss->GetRefCount(), 2) << "Boss::From takes no reference";
	}
	EXPECT_EQ(boss->GetRefCount(), 1);
	host::calllog::Clear();
	// Dropping the last reference of a boss outside any database frees it at once. Its parts go in
	// reverse of making order: kImpl1, then kImpl4, then kImpl3.
	part.reset();
	EXPECT_EQ(Log(), (std::vector<std::string>{"free 0x7E0211", "free 0x7E0214", "free 0x7E0213"}));
}

TEST_F(BossTest, AMissingOrFailingPartFailsTheWholeBossAndFreesWhatWasMade)
{
	// Snapshots reference counts now, so every failed creation below can be checked for leftover
	// references at the end.
	host::RefAudit audit;
	EXPECT_FALSE(Create(kMissingPartBoss, IID_ITESTA));
	EXPECT_FALSE(Create(kNilPartBoss, IID_ITESTA));
	// Only the nil-part class made anything: kImpl1 was made, then freed when CreateNothing
	// answered nil for ITESTB.
	EXPECT_EQ(Log(), (std::vector<std::string>{"make 0x7E0211", "free 0x7E0211"}))
		<< "a missing record is found before anything is made";
	EXPECT_FALSE(Create(0x7E01FF, IID_ITESTA)) << "unknown class";

	host::calllog::Clear();
	host::faults::ThrowAt("ThrowingPart");
	// A throwing maker is not turned into a nil answer: the bad_alloc leaves CreateBoss, and the
	// part made before it is freed first.
	EXPECT_THROW(Create(kThrowingPartBoss, IID_ITESTA), std::bad_alloc);
	EXPECT_EQ(Log(), (std::vector<std::string>{"make 0x7E0211", "make 0x7E0217", "free 0x7E0217", "free 0x7E0211"}))
		<< "the throwing part unwinds itself; the one made before it is freed";
	EXPECT_TRUE(audit.Balanced()) << audit.Report();
}

TEST_F(BossTest, QueryInterfaceFaultAnswersNilWithoutTakingAReference)
{
	InterfacePtr<ITestPart> part(Create(kBaseBoss, IID_ITESTA));
	// With skip 0 and times 1, only the next query for ITESTB answers nil.
	host::faults::NullAt(host::faults::QueryInterfacePoint(IID_ITESTB), 0, 1);
	EXPECT_EQ(ImplOf(part.get(), IID_ITESTB), 0u);
	// The count stays at 1 because the nil answer took no reference.
	EXPECT_EQ(host::Boss::From(part.get())->GetRefCount(), 1);
	EXPECT_EQ(ImplOf(part.get(), IID_ITESTB), kImpl2) << "armed for one hit only";
	// The hit count includes both queries, the faulted one and the one that passed.
	EXPECT_EQ(host::faults::HitCount(host::faults::QueryInterfacePoint(IID_ITESTB)), 2);
}

TEST_F(BossTest, SerialNumbersAreNeverReused)
{
	// The temporary InterfacePtr lives until the end of the full expression, so the serial is read
	// before the boss is freed.
	uint64_t first = host::Boss::From(Create(kBaseBoss, IID_ITESTA).get())->GetSerial();
	uint64_t second = host::Boss::From(Create(kBaseBoss, IID_ITESTA).get())->GetSerial();
	// Reset drops classes and registrations as well, so the part and the base class (now with
	// ITESTA only) are registered again before the third boss is made.
	host::Session::Get().Reset();
	rt::Register<rt::TestPart<kImpl1>>(kImpl1);
	rt::AddClass(kBaseBoss, kInvalidClass, {{IID_ITESTA, kImpl1}});
	uint64_t third = host::Boss::From(Create(kBaseBoss, IID_ITESTA).get())->GetSerial();
	EXPECT_LT(first, second);
	EXPECT_LT(second, third);
}

TEST_F(BossTest, PersistentBossBelongsToItsDatabase)
{
	host::Database* db = host::Session::Get().NewDatabase("doc");
	UIDRef parent(db, UID(99));
	// UIDs count up from 1 within a database. The parent UIDRef is stored as given, and UID 99 was
	// never made here.
	UID first = db->NewObject(kBaseBoss, parent);
	UID second = db->NewObject(kDerivedBoss);
	EXPECT_EQ(first, UID(1));
	EXPECT_EQ(second, UID(2));
	// An unknown class answers kInvalidUID, and the next success still gets 3.
	EXPECT_EQ(db->NewObject(0x7E01FF), kInvalidUID);
	EXPECT_EQ(db->NewObject(kBaseBoss), UID(3)) << "a failed creation uses no UID";

	host::Boss* boss = db->FindBoss(first);
	ASSERT_NE(boss, nil);
	// The database keeps its boss without counting it, so the count starts at 0 and the first
	// InterfacePtr raises it to 1.
	EXPECT_EQ(boss->GetRefCount(), 0) << "the database's own hold is not counted";
	EXPECT_EQ(boss->GetParent(), parent);
	{
		// Instantiating through a UIDRef adds a reference to the stored boss; FindBoss still
		// returns that same boss afterwards.
		InterfacePtr<ITestPart> part(UIDRef(db, first), IID_ITESTB);
		ASSERT_TRUE(part);
		EXPECT_EQ(part->GetImpl(), kImpl2);
		EXPECT_EQ(boss->GetRefCount(), 1);
		EXPECT_EQ(GetDataBase(part.get()), db);
		EXPECT_EQ(GetUID(part.get()), first);
		EXPECT_EQ(GetUIDRef(part.get()), UIDRef(db, first));
		EXPECT_EQ(GetClass(part.get()), kBaseBoss);
	}
	EXPECT_EQ(db->FindBoss(first), boss) << "a persistent boss outlives its last reference";
	// An unknown UID or a nil database gives an empty pointer.
	EXPECT_FALSE(InterfacePtr<ITestPart>(UIDRef(db, UID(42)), IID_ITESTA));
	EXPECT_FALSE(InterfacePtr<ITestPart>(UIDRef(nil, first), IID_ITESTA));

	// With InstantiateObject faulted, the pointer is empty and the count stays at 0.
	host::faults::NullAt("IDataBase::InstantiateObject");
	EXPECT_FALSE(InterfacePtr<ITestPart>(UIDRef(db, first), IID_ITESTA));
	EXPECT_EQ(boss->GetRefCount(), 0);

	host::calllog::Clear();
	// The base boss made kImpl1 and then kImpl2, so deleting it frees kImpl2 first.
	db->DeleteObject(first);
	EXPECT_EQ(db->FindBoss(first), nil);
	EXPECT_EQ(Log(), (std::vector<std::string>{"free 0x7E0212", "free 0x7E0211"}));
}

TEST_F(BossTest, ReleaseOfAPersistentBossWithoutReferenceIsCountedNotFreed)
{
	host::Database* db = host::Session::Get().NewDatabase("doc");
	UID uid = db->NewObject(kBaseBoss);
	host::Boss* boss = db->FindBoss(uid);
	long long before = host::OverReleaseCount();
	// A Release at count 0 is tallied in OverReleaseCount; it does not lower the count or free the
	// persistent boss.
	boss->Release();
	EXPECT_EQ(host::OverReleaseCount(), before + 1);
	EXPECT_EQ(boss->GetRefCount(), 0);
	EXPECT_EQ(db->FindBoss(uid), boss);
}

TEST_F(BossTest, FactsOfNonBossesAndNil)
{
	InterfacePtr<ITestPart> part(Create(kBaseBoss, IID_ITESTA));
	// A boss made by CreateBoss has no database and an invalid UID, yet its class is still known.
	EXPECT_EQ(GetDataBase(part.get()), nil);
	EXPECT_EQ(GetUID(part.get()), kInvalidUID);
	EXPECT_EQ(GetClass(part.get()), kBaseBoss);
	EXPECT_EQ(host::Boss::From(nil), nil);
	EXPECT_EQ(GetClass(nil), kInvalidClass);
	EXPECT_EQ(GetUIDRef(nil), UIDRef());
}

TEST_F(BossTest, CreateObjectAsksItsFaultPoint)
{
	InterfacePtr<ITestPart> made(static_cast<ITestPart*>(CreateObject(kBaseBoss, IID_ITESTB, GetObjectModelInstance())));
	ASSERT_TRUE(made);
	EXPECT_EQ(made->GetImpl(), kImpl2);
	host::faults::NullAt("CreateObject");
	// Under the "CreateObject" fault nothing is made. The log, which starts empty in each test,
	// still holds only the first boss's two makes (kImpl1 and kImpl2).
	EXPECT_EQ(CreateObject(kBaseBoss, IID_ITESTB, GetObjectModelInstance()), nil);
	EXPECT_EQ(host::calllog::EntriesStartingWith("make").size(), 2u) << "nothing made under the fault";
}

TEST_F(BossTest, ResetFreesEveryBossWhileItsHoldersGiveReferencesBack)
{
	host::Database* db = host::Session::Get().NewDatabase("doc");
	db->NewObject(kBaseBoss);
	// forget hands out the pointer without releasing it, so the derived boss stays alive with one
	// reference until Reset.
	ITestPart* leaked = Create(kDerivedBoss, IID_ITESTA).forget();
	ASSERT_NE(leaked, nil);
	host::calllog::Clear();
	host::Session::Get().Reset();
	// Five frees: two parts of the database's base boss and three of the kept derived boss.
	EXPECT_EQ(host::calllog::EntriesStartingWith("free").size(), 5u);
	EXPECT_EQ(host::Session::Get().FindClass(kBaseBoss), nil);
	// Reset also forgets every class and every registration.
	EXPECT_TRUE(host::Session::Get().GetRegistrations().empty());
}

// Closing frees a boss only once nothing holds it: what a freed boss held goes next, before any
// boss that is still held, even one that is newer.
TEST_F(BossTest, ResetFreesWhatAFreedBossHeldBeforeAnyStillHeldBoss)
{
	constexpr ImplementationID kHolderX = 0x7E0221, kHolderY = 0x7E0222, kHeldZ = 0x7E0223;
	rt::Register<HolderPart<kHolderX>>(kHolderX);
	rt::Register<HolderPart<kHolderY>>(kHolderY);
	rt::Register<rt::TestPart<kHeldZ>>(kHeldZ);
	rt::AddClass(0x7E0121, kInvalidClass, {{IID_ITESTA, kHolderX}});
	rt::AddClass(0x7E0122, kInvalidClass, {{IID_ITESTA, kHolderY}});
	rt::AddClass(0x7E0123, kInvalidClass, {{IID_ITESTA, kHeldZ}});
	host::Database* db = host::Session::Get().NewDatabase("doc");
	const UID x = db->NewObject(0x7E0121);
	const UID y = db->NewObject(0x7E0122);
	InterfacePtr<ITestPart> holderX(static_cast<ITestPart*>(db->InstantiateObject(x, IID_ITESTA)));
	InterfacePtr<ITestPart> holderY(static_cast<ITestPart*>(db->InstantiateObject(y, IID_ITESTA)));
	InterfacePtr<ITestPart> z(Create(0x7E0123, IID_ITESTA));  // the newest boss, held by X alone
	// This builds a chain: Y holds X, and X holds Z.
	static_cast<HolderPart<kHolderY>*>(holderY.get())->Hold(holderX.get());
	static_cast<HolderPart<kHolderX>*>(holderX.get())->Hold(z.get());
	// After these resets, Y has no counted reference, X has one from Y, and Z has one from X. X
	// and Y stay because the database keeps them; Z stays only because X holds it.
	holderX.reset();
	holderY.reset();
	z.reset();
	host::calllog::Clear();
	host::Session::Get().Reset();
	// Y goes first, although it is newer than X, because nothing holds it. Its drop leaves X
	// unheld, so X goes next. X's destructor body releases Z, whose last reference frees it at
	// once, before X's own free entry.
	EXPECT_EQ(Log(), (std::vector<std::string>{"drop 0x7E0222", "free 0x7E0222", "drop 0x7E0221", "free 0x7E0223",
		"free 0x7E0221"}));
}

// A large workspace closes in time proportional to its size: 50,000 bosses take a few seconds at
// most here, even under the sanitizers, where a rescan of the pending bosses after each free
// would take minutes.
TEST_F(BossTest, ResetOfManyBossesTakesLinearTime)
{
	host::Database* db = host::Session::Get().NewDatabase("doc");
	// Each base boss makes two parts, so 50,000 bosses log 100,000 frees.
	for (int i = 0; i < 50000; ++i)
		ASSERT_NE(db->NewObject(kBaseBoss), kInvalidUID);
	host::calllog::Clear();
	const auto start = std::chrono::steady_clock::now();
	host::Session::Get().Reset();
	const auto elapsed = std::chrono::steady_clock::now() - start;
	EXPECT_LT(elapsed, std::chrono::seconds(60));
	EXPECT_EQ(host::calllog::EntriesStartingWith("free").size(), 100000u);
}

TEST_F(BossTest, RegistrationReplacesTheSamePluginsSameImplementation)
{
	host::Session& session = host::Session::Get();
	size_t before = session.GetRegistrations().size();
	// Same plugin and ID as kImpl1's registration, so the record is replaced rather than added,
	// and kImpl1 now makes a TestPart<kImpl2>.
	GetObjectModelInstance()->RegisterImplementation(rt::kTestPlugin, kImpl1, rt::Make<rt::TestPart<kImpl2>>,
		rt::Unmake<rt::TestPart<kImpl2>>, nullptr, nullptr, nullptr, nullptr);
	EXPECT_EQ(session.GetRegistrations().size(), before);
	// A new plugin and ID pair appends a record at the end.
	GetObjectModelInstance()->RegisterImplementation(rt::kTestPlugin + 1, 0x7E02AA, rt::Make<rt::TestPart<kImpl1>>,
		rt::Unmake<rt::TestPart<kImpl1>>, nullptr, nullptr, nullptr, nullptr);
	ASSERT_EQ(session.GetRegistrations().size(), before + 1);
	EXPECT_EQ(session.GetRegistrations().back().plugin, rt::kTestPlugin + 1);
	EXPECT_EQ(session.GetRegistrations().back().id, 0x7E02AAu);
	EXPECT_EQ(ImplOf(Create(kBaseBoss, IID_ITESTA).get(), IID_ITESTA), kImpl2) << "the later registration serves";
}

TEST_F(BossTest, UtilitiesComeFromTheSessionsUtilitiesBoss)
{
	// With no utilities class registered, QueryUtils answers nil.
	EXPECT_EQ(UtilsBoss::QueryUtils(IID_ITESTA), nil) << "no utilities class yet";
	rt::AddClass(host::Session::kUtilsBoss, kInvalidClass, {{IID_ITESTA, kImpl1}});
	InterfacePtr<ITestPart> first(static_cast<ITestPart*>(UtilsBoss::QueryUtils(IID_ITESTA)));
	InterfacePtr<ITestPart> again(static_cast<ITestPart*>(UtilsBoss::QueryUtils(IID_ITESTA)));
	ASSERT_TRUE(first);
	// Both answers come from one boss, made on the first call.
	EXPECT_EQ(first.get(), again.get());
	EXPECT_EQ(host::Boss::From(first.get())->GetRefCount(), 3) << "the session's own, and one per answer";
	EXPECT_EQ(UtilsBoss::QueryUtils(IID_ITESTB), nil);

	// AddInterfaces extends the class after its utilities boss was made, and the next QueryUtils
	// for ITESTB still answers.
	host::Session::Get().AddInterfaces(host::Session::kUtilsBoss, {{IID_ITESTB, kImpl2}});
	InterfacePtr<ITestPart> added(static_cast<ITestPart*>(UtilsBoss::QueryUtils(IID_ITESTB)));
	ASSERT_TRUE(added) << "an add-in made after first use is served";
	EXPECT_EQ(added->GetImpl(), kImpl2);

	// The point's name carries the interface ID; once it is armed, QueryUtils answers nil for
	// ITESTB.
	host::faults::NullAt(host::faults::QueryUtilsPoint(IID_ITESTB));
	EXPECT_EQ(UtilsBoss::QueryUtils(IID_ITESTB), nil);
}

}  // namespace
