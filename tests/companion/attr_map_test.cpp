// The companion's copyfit text attributes (IParvoAttrMap) and their iterator.
#include <gmock/gmock.h>

#include "CompanionTest.h"
#include "HostException.h"
#include "IParvoAttrMap.h"
#include "ObjectModel.h"

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

// Attributes here are made directly from their class ID through the object model, not as objects
// in the workspace database.
class AttrMapTest : public CompanionTest {
protected:
	static InterfacePtr<IParvoAttrMap> NewAttribute(ClassID attrClass)
	{
		return InterfacePtr<IParvoAttrMap>(
			static_cast<IParvoAttrMap*>(CreateObject(attrClass, IID_IPARVOATTRMAP, GetObjectModelInstance())));
	}

	// The entries as the iterator walks them.
	static companion::AttrEntries Walk(const IParvoAttrMap* map)
	{
		companion::AttrEntries entries;
		AttrMapIteratorPtr iterator = map->GetEntryIterator();
		while (iterator->Next()) {
			int32 key = 0;
			PMReal value;
			iterator->GetEntry(&key, &value);
			entries.emplace_back(key, value);
		}
		return entries;
	}
};

TEST_F(AttrMapTest, EntriesKeepTheOrderTheyWereFirstSetIn)
{
	BeginAudit();
	for (ClassID attrClass : {ClassID(kParvoCharAttrBoss), ClassID(kParvoParaAttrBoss)}) {
		InterfacePtr<IParvoAttrMap> map = NewAttribute(attrClass);
		ASSERT_TRUE(map);
		EXPECT_EQ(host::Session::Get().FindClass(attrClass)->parent, ClassID(kTextAttrBossBase));
		EXPECT_TRUE(Walk(map.get()).empty());
		// Key 30 is set twice. The second value, 9, replaces 1.5 but keeps 30's first place, so
		// the walk gives 30, -2, 5: first-set order, not key order.
		for (const auto& entry : companion::AttrEntries{{30, 1.5}, {-2, 7}, {5, 0.25}, {30, 9}})
			map->SetEntry(entry.first, entry.second);
		EXPECT_THAT(Walk(map.get()), ElementsAre(Pair(30, PMReal(9)), Pair(-2, PMReal(7)), Pair(5, PMReal(0.25))));
		// The iterator and companion::GetAttrEntries must give the same list.
		EXPECT_EQ(Walk(map.get()), companion::GetAttrEntries(map.get()));
	}
}

// The iterator is created before SetEntry(3, 30), and it still sees only keys 1 and 2: its second
// Next lands on 2 and its third returns false.
TEST_F(AttrMapTest, IteratorWalksTheEntriesItWasMadeWith)
{
	BeginAudit();
	InterfacePtr<IParvoAttrMap> map = NewAttribute(kParvoCharAttrBoss);
	companion::SetAttrEntries(map.get(), {{1, 10}, {2, 20}});
	// The log is cleared here so that it holds only the calls below, and those are checked in
	// order, failing Nexts included.
	host::calllog::Clear();
	AttrMapIteratorPtr iterator = map->GetEntryIterator();
	map->SetEntry(3, 30);
	int32 key = -1;
	PMReal value = -1.0;
	iterator->GetEntry(&key, &value);
	// GetEntry before the first Next leaves both outputs as they were.
	EXPECT_EQ(key, -1) << "no entry before the first Next";
	EXPECT_EQ(value, PMReal(-1.0));
	EXPECT_TRUE(iterator->Next());
	EXPECT_TRUE(iterator->Next());
	iterator->GetEntry(&key, &value);
	EXPECT_EQ(key, 2);
	EXPECT_EQ(value, PMReal(20));
	EXPECT_FALSE(iterator->Next());
	EXPECT_FALSE(iterator->Next());
	EXPECT_THAT(host::calllog::Entries(), ElementsAre("IParvoAttrMap::GetEntryIterator", "IParvoAttrMap::SetEntry(3, 30)",
		"AttrMapIterator::GetEntry", "AttrMapIterator::Next", "AttrMapIterator::Next", "AttrMapIterator::GetEntry",
		"AttrMapIterator::Next", "AttrMapIterator::Next"));
}

// The map and its iterator answer no error: a fault can only throw out of them.
TEST_F(AttrMapTest, FaultsThrowAndLeaveTheEntries)
{
	BeginAudit();
	InterfacePtr<IParvoAttrMap> map = NewAttribute(kParvoParaAttrBoss);
	companion::SetAttrEntries(map.get(), {{1, 10}, {2, 20}});
	const companion::AttrEntries before = companion::GetAttrEntries(map.get());

	// The throw leaves the entries untouched both when replacing an existing key (1) and when
	// adding a new one (3).
	host::faults::ThrowAt(companion::faultpoints::kSetEntry, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(map->SetEntry(1, 99), HostException);
	EXPECT_THROW(map->SetEntry(3, 99), HostException);
	EXPECT_EQ(companion::GetAttrEntries(map.get()), before);
	host::faults::Clear();

	// An armed error or null has no answer to show at these points: the call goes through.
	host::faults::ErrorAt(companion::faultpoints::kSetEntry, 0x4711);
	host::faults::NullAt(companion::faultpoints::kIteratorGetEntry);
	map->SetEntry(3, 30);
	EXPECT_EQ(companion::GetAttrEntries(map.get()), (companion::AttrEntries{{1, 10}, {2, 20}, {3, 30}}));
	EXPECT_THAT(Walk(map.get()), ElementsAre(Pair(1, PMReal(10)), Pair(2, PMReal(20)), Pair(3, PMReal(30))));
	host::faults::Clear();
	// The entries go back to 1 and 2 before the next fault is armed.
	companion::SetAttrEntries(map.get(), before);

	host::faults::ThrowAt(companion::faultpoints::kIteratorGetEntry, host::faults::Kind::kThrowBadAlloc);
	AttrMapIteratorPtr walking = map->GetEntryIterator();
	ASSERT_TRUE(walking->Next());
	int32 key = -1;
	PMReal value = -1.0;
	EXPECT_THROW(walking->GetEntry(&key, &value), std::bad_alloc);
	// The key stays -1, so the throwing GetEntry wrote nothing.
	EXPECT_EQ(key, -1);
	host::faults::Clear();

	host::faults::ThrowAt(companion::faultpoints::kGetEntryIterator, host::faults::Kind::kThrowHostException);
	EXPECT_THROW(map->GetEntryIterator(), HostException);
	host::faults::Clear();

	// With the extra argument 1, the first Next still returns true and only the second one throws.
	host::faults::ThrowAt(companion::faultpoints::kIteratorNext, host::faults::Kind::kThrowBadAlloc, 1);
	AttrMapIteratorPtr iterator = map->GetEntryIterator();
	EXPECT_TRUE(iterator->Next());
	EXPECT_THROW(iterator->Next(), std::bad_alloc);
	EXPECT_EQ(companion::GetAttrEntries(map.get()), before);
}

TEST_F(AttrMapTest, EntriesGoWithTheirAttribute)
{
	BeginAudit();
	// The temporary attribute is destroyed at the end of this statement. The fresh one starts
	// empty, so entries belong to one object and are not shared across a class.
	NewAttribute(kParvoCharAttrBoss)->SetEntry(1, 10);
	InterfacePtr<IParvoAttrMap> fresh = NewAttribute(kParvoCharAttrBoss);
	EXPECT_TRUE(companion::GetAttrEntries(fresh.get()).empty());
}

}  // namespace
