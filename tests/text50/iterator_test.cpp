// The attribute map's iterator on a get: its shared pointer is dropped when the walk ends, also
// when an exception ends it. The map here hands out iterators that each hold a reference to the
// map's boss, so that the reference audit sees any iterator kept past the request.
#include <memory>
#include <new>
#include <utility>

#include <gtest/gtest.h>

#include "CPMUnknown.h"
#include "IParvoAttrMap.h"
#include "PlugIn.h"
#include "Text50Test.h"

namespace {

using companion::AttrEntries;

// kTrackedNext names the fault point that each Next call hits, so ThrowAt can fail a walk at a
// chosen call.
constexpr PluginID kTestPluginID = 0x7FFF0000;
constexpr ImplementationID kTrackedAttrMapImpl = 0x7FFF0301;
constexpr const char* kTrackedNext = "TrackedIterator::Next";

class TrackedIterator final : public AttrMapIterator {
public:
	TrackedIterator(const IParvoAttrMap* map, AttrEntries entries) : fMap(map), fEntries(std::move(entries))
	{
		// Each live iterator holds a reference on the map's boss, so the reference audit sees one
		// kept past the request. sLive gives the tests a direct count of them.
		map->AddRef();
		++sLive;
	}
	~TrackedIterator() { --sLive; }

	bool16 Next() override
	{
		// The hit comes before the end check, so a fault can fire on the call that ends the walk
		// too. Two entries make three calls, which skips 0 to 2 cover.
		host::faults::Hit(kTrackedNext);
		if (fNext >= fEntries.size())
			return kFalse;
		++fNext;
		return kTrue;
	}

	// This is valid only after a Next that returned kTrue, since it reads entry fNext - 1.
	void GetEntry(int32* key, PMReal* value) const override
	{
		*key = fEntries[fNext - 1].first;
		*value = fEntries[fNext - 1].second;
	}

	static int Live() { return sLive; }

private:
	static inline int sLive = 0;
	InterfacePtr<const IParvoAttrMap> fMap;
	AttrEntries fEntries;
	size_t fNext = 0;
};

class TrackedAttrMap : public CPMUnknown<IParvoAttrMap> {
public:
	explicit TrackedAttrMap(IPMUnknown* boss) : CPMUnknown<IParvoAttrMap>(boss) {}
	virtual ~TrackedAttrMap() {}

	// Each call makes a new iterator over a copy of the entries as they stand.
	AttrMapIteratorPtr GetEntryIterator() const override { return std::make_shared<TrackedIterator>(this, fEntries); }
	// Entries are appended, so the get below returns them in insertion order, key 3 before key 1.
	void SetEntry(const int32& key, const PMReal& value) override { fEntries.emplace_back(key, value); }

private:
	AttrEntries fEntries;
};

class TrackedIteratorTest : public Text50Test {
protected:
	void SetUp() override
	{
		Text50Test::SetUp();
		host::Session& session = host::Session::Get();
		// The tracked map is registered and bound as the character-attribute boss's IParvoAttrMap,
		// so the attribute applied below hands out TrackedIterators.
		session.RegisterImplementation({kTestPluginID, kTrackedAttrMapImpl, PMFactory::Create<TrackedAttrMap>,
			PMFactory::Destroy<TrackedAttrMap>, PMFactory::Size<TrackedAttrMap>, nil, nil, nil});
		session.AddClass({kParvoCharAttrBoss, kTextAttrBossBase, {{IID_IPARVOATTRMAP, kTrackedAttrMapImpl}}});

		InterfacePtr<IParvoAttrMap> attribute(
			static_cast<IParvoAttrMap*>(session.CreateBoss(kParvoCharAttrBoss, IID_IPARVOATTRMAP)));
		for (const auto& entry : AttrEntries{{3, 0.5}, {1, 2.5}})
			attribute->SetEntry(entry.first, entry.second);
		InterfacePtr<TextAttributeAccess> access(fScript.get(), IID_ITEXTATTRIBUTEACCESS);
		access->ApplyTextAttribute(attribute.get());
	}
};

TEST_F(TrackedIteratorTest, AGetDropsTheIteratorWhenTheWalkEnds)
{
	BeginRequests();

	host::ScriptRequest request = host::ScriptRequest::Get();
	EXPECT_EQ(Access(p_ParvoCharAttr, request), kSuccess);
	EXPECT_EQ(ReturnedValue(request, p_ParvoCharAttr), values::List({Pair(3, 0.5), Pair(1, 2.5)}));
	// After a whole walk the request keeps no iterator.
	EXPECT_EQ(TrackedIterator::Live(), 0);
}

TEST_F(TrackedIteratorTest, AnExceptionDuringTheWalkDropsTheIteratorToo)
{
	BeginRequests();

	// Skips 0, 1 and 2 throw at the first, second and third Next, the last being the call that
	// ends the walk.
	for (int skip : {0, 1, 2}) {
		SCOPED_TRACE(skip);
		host::ScriptRequest request = host::ScriptRequest::Get();
		host::faults::ThrowAt(kTrackedNext, host::faults::Kind::kThrowBadAlloc, skip);
		EXPECT_THROW(Access(p_ParvoCharAttr, request), std::bad_alloc);
		// The fault is cleared so it cannot carry over into the next skip's request.
		host::faults::Clear();
		// A walk cut short by the throw leaves no return values.
		EXPECT_TRUE(request.GetReturnValues().empty());
		EXPECT_EQ(TrackedIterator::Live(), 0);
	}
}

}  // namespace
