// The companion's interfaces as the companion itself declares them: the exact type of every
// operation and the slot that each takes in its interface's virtual table. The companion stand-in
// is built from the same headers, so it agrees with any slip in them; against the real companion a
// slip reads garbage or jumps to the wrong operation. These checks, written from the companion's
// declarations and not from the headers, are what catch one: a wrong type fails to compile, a
// wrong order or an extra virtual operation fails a test.
//
// The slots are read from the member-function pointers as the Itanium C++ ABI lays them out (g++,
// clang and mingw-w64 all follow it): for a virtual operation the first word is 1 plus the slot's
// byte offset in the virtual table.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "IParvoAttrMap.h"
#include "IParvoCmdUtils.h"
#include "IParvoPrefsData.h"
#include "IParvoRule.h"
#include "IParvoRuleItems.h"
#include "IParvoStyleCmdData.h"
#include "IParvoStyleData.h"
#include "IParvoStyleList.h"
#include "IParvoUtils.h"

class ICommand;

namespace {

// The records that cross between the two sides, field by field.
static_assert(sizeof(AdjustmentRecord) == 32 && offsetof(AdjustmentRecord, fKind) == 0);
static_assert(std::is_same_v<decltype(AdjustmentRecord::fKind), int32>);
static_assert(sizeof(ParvoPrefsFlags) == 28);
static_assert(offsetof(ParvoPrefsFlags, fFlag1) == 0 && offsetof(ParvoPrefsFlags, fFlag2) == 2 &&
	offsetof(ParvoPrefsFlags, fFlag3) == 4 && offsetof(ParvoPrefsFlags, fValue1) == 8 &&
	offsetof(ParvoPrefsFlags, fValue2) == 12 && offsetof(ParvoPrefsFlags, fFlag4) == 16 &&
	offsetof(ParvoPrefsFlags, fFlag5) == 18 && offsetof(ParvoPrefsFlags, fFlag6) == 20 &&
	offsetof(ParvoPrefsFlags, fFlag7) == 22 && offsetof(ParvoPrefsFlags, fFlag8) == 24);
static_assert(sizeof(ParvoRef) == 4);

using Slots = std::vector<std::ptrdiff_t>;

// The virtual-table slot of a virtual operation; -1 for one that is not virtual.
template <typename Operation>
std::ptrdiff_t SlotOf(Operation operation)
{
	struct ItaniumMemberFunctionPointer {
		std::uintptr_t fFunctionOrOffset;
		std::ptrdiff_t fThisAdjustment;
	};
	static_assert(sizeof(Operation) == sizeof(ItaniumMemberFunctionPointer));
	ItaniumMemberFunctionPointer representation;
	std::memcpy(&representation, &operation, sizeof representation);
	if ((representation.fFunctionOrOffset & 1) == 0)
		return -1;
	return std::ptrdiff_t((representation.fFunctionOrOffset - 1) / sizeof(void*));
}

// The slot of operation, once it is known to have exactly the type Type.
template <typename Type, typename Operation>
std::ptrdiff_t Declared(Operation operation)
{
	static_assert(std::is_same_v<Operation, Type>, "the operation is not declared as the companion declares it");
	return SlotOf(operation);
}

// A class whose only own operation comes right after all of Interface's.
template <typename Interface>
struct AfterLastSlot : Interface {
	virtual void Marker() = 0;
};

// Expects the operations, listed in the companion's order, to take the slots from first on, one
// after the other, and no further virtual operation to follow them.
template <typename Interface>
void ExpectSlotsInOrder(std::ptrdiff_t first, const Slots& slots)
{
	static_assert(!std::has_virtual_destructor_v<Interface>, "the companion's interfaces have no destructor slot");
	Slots expected(slots.size());
	std::iota(expected.begin(), expected.end(), first);
	EXPECT_EQ(slots, expected);
	EXPECT_EQ(SlotOf(&AfterLastSlot<Interface>::Marker), first + std::ptrdiff_t(slots.size()));
}

// After QueryInterface, AddRef and Release.
constexpr std::ptrdiff_t kFirstOwnSlot = 3;

TEST(CompanionDeclarationsTest, SlotsAreReadAsTheCompilerLaysThemOut)
{
	EXPECT_EQ(SlotOf(&IPMUnknown::QueryInterface), 0);
	EXPECT_EQ(SlotOf(&IPMUnknown::Release), 2);
	EXPECT_EQ(SlotOf(&AfterLastSlot<IPMUnknown>::Marker), kFirstOwnSlot);
	EXPECT_EQ(SlotOf(&UIDRef::GetUID), -1);
}

TEST(CompanionDeclarationsTest, StyleData)
{
	using I = IParvoStyleData;
	using Bound = const PMReal& (I::*)() const;
	using Step = PMReal (I::*)() const;
// The minimum, maximum and step getters of one attribute code, in that order.
#define PARVO_ATTRIBUTE(code) Declared<Bound>(&I::GetMin##code), Declared<Bound>(&I::GetMax##code), \
	Declared<Step>(&I::GetStep##code)
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<const PMString& (I::*)() const>(&I::GetStyleName),
		PARVO_ATTRIBUTE(FS), PARVO_ATTRIBUTE(LE), PARVO_ATTRIBUTE(TR), PARVO_ATTRIBUTE(HS), PARVO_ATTRIBUTE(SB),
		PARVO_ATTRIBUTE(SA), PARVO_ATTRIBUTE(WS), PARVO_ATTRIBUTE(LS), PARVO_ATTRIBUTE(GS), PARVO_ATTRIBUTE(AL),
		PARVO_ATTRIBUTE(TF), PARVO_ATTRIBUTE(MF), PARVO_ATTRIBUTE(BF),
		Declared<int32 (I::*)() const>(&I::GetRuleCount),
		Declared<IPMUnknown* (I::*)(int32) const>(&I::QueryNthRule),
	});
#undef PARVO_ATTRIBUTE
}

TEST(CompanionDeclarationsTest, StyleList)
{
	using I = IParvoStyleList;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<int32 (I::*)() const>(&I::GetStyleCount),
		Declared<UID (I::*)(int32) const>(&I::GetNthStyleUID),
		Declared<UID (I::*)() const>(&I::GetCurrentStyleUID),
	});
}

TEST(CompanionDeclarationsTest, PrefsData)
{
	using I = IParvoPrefsData;
	using Real = const PMReal& (I::*)() const;
	using Int16 = int16 (I::*)() const;
	using Int32 = int32 (I::*)() const;
	using Ref = ParvoRef (I::*)() const;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<Real>(&I::GetReal1), Declared<Real>(&I::GetReal2), Declared<Real>(&I::GetReal3),
		Declared<Real>(&I::GetReal4), Declared<Real>(&I::GetReal5), Declared<Real>(&I::GetReal6),
		Declared<Real>(&I::GetReal7), Declared<Real>(&I::GetReal8), Declared<Real>(&I::GetReal9),
		Declared<Int16>(&I::GetFlag1), Declared<Int16>(&I::GetFlag2), Declared<Int16>(&I::GetFlag3),
		Declared<Int32>(&I::GetValue1), Declared<Int32>(&I::GetValue2),
		Declared<Int16>(&I::GetFlag4), Declared<Int16>(&I::GetFlag5), Declared<Int16>(&I::GetFlag6),
		Declared<Int16>(&I::GetFlag7), Declared<Int16>(&I::GetFlag8),
		Declared<bool16 (I::*)() const>(&I::GetQvchFlag), Declared<bool16 (I::*)() const>(&I::GetTewrFlag),
		Declared<Ref>(&I::GetQvtcValue), Declared<Ref>(&I::GetQvhcValue), Declared<Ref>(&I::GetQvwrValue),
		Declared<Int32>(&I::GetLastValue),
	});
}

TEST(CompanionDeclarationsTest, CmdUtils)
{
	using I = IParvoCmdUtils;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<ErrorCode (I::*)(const UIDRef&, UID)>(&I::SetCurrentStyle),
		Declared<ICommand* (I::*)(const UIDRef&)>(&I::CreateModifyStyleCmd),
		Declared<ErrorCode (I::*)(const UIDRef&, const UIDRef&, const UIDList&,
			const std::vector<AdjustmentRecord>&)>(&I::ModifyRule),
		Declared<void (I::*)(const UIDRef&, const PMString&, const ScriptData&)>(&I::SetRuleDataItem),
		Declared<ErrorCode (I::*)(IPMUnknown*, bool16, bool16, const ParvoRef*, const ParvoRef*, const ParvoRef*,
			const PMReal*, const ParvoPrefsFlags*, const int32*)>(&I::SetPreferences),
	});
}

TEST(CompanionDeclarationsTest, Rule)
{
	using I = IParvoRule;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<const std::vector<AdjustmentRecord>& (I::*)() const>(&I::GetAdjustments),
		Declared<const UIDList& (I::*)() const>(&I::GetRuleObjects),
	});
}

TEST(CompanionDeclarationsTest, StyleCmdData)
{
	using I = IParvoStyleCmdData;
	using Set = void (I::*)(const PMReal&);
// The minimum and maximum setters of one attribute code, in that order.
#define PARVO_ATTRIBUTE(code) Declared<Set>(&I::SetMin##code), Declared<Set>(&I::SetMax##code)
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<void (I::*)(const PMString&)>(&I::SetStyleName),
		Declared<Set>(&I::SetCwsi), Declared<Set>(&I::SetCwsx), Declared<Set>(&I::SetClsi),
		Declared<Set>(&I::SetClsx), Declared<Set>(&I::SetCgsi), Declared<Set>(&I::SetCgsx),
		PARVO_ATTRIBUTE(FS), PARVO_ATTRIBUTE(LE), PARVO_ATTRIBUTE(TR), PARVO_ATTRIBUTE(HS), PARVO_ATTRIBUTE(SB),
		PARVO_ATTRIBUTE(SA), PARVO_ATTRIBUTE(WS), PARVO_ATTRIBUTE(LS), PARVO_ATTRIBUTE(GS), PARVO_ATTRIBUTE(AL),
		PARVO_ATTRIBUTE(TF), PARVO_ATTRIBUTE(MF), PARVO_ATTRIBUTE(BF),
	});
#undef PARVO_ATTRIBUTE
}

TEST(CompanionDeclarationsTest, Utils)
{
	using I = IParvoUtils;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<ClassID (I::*)(const ScriptID&) const>(&I::GetRuleClassOfType),
		Declared<void (I::*)(AdjustmentRecord*, int32) const>(&I::MakeAdjustment),
	});
}

TEST(CompanionDeclarationsTest, AttrMapAndItsIterator)
{
	using I = IParvoAttrMap;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<std::shared_ptr<AttrMapIterator> (I::*)() const>(&I::GetEntryIterator),
		Declared<void (I::*)(const int32&, const PMReal&)>(&I::SetEntry),
	});
	// The iterator is no IPMUnknown: its own two operations come first.
	using Iterator = AttrMapIterator;
	ExpectSlotsInOrder<Iterator>(0, {
		Declared<bool16 (Iterator::*)()>(&Iterator::Next),
		Declared<void (Iterator::*)(int32*, PMReal*) const>(&Iterator::GetEntry),
	});
}

TEST(CompanionDeclarationsTest, RuleItems)
{
	using I = IParvoRuleItems;
	ExpectSlotsInOrder<I>(kFirstOwnSlot, {
		Declared<void (I::*)(const PMString&, ScriptData&, ScriptData&, uint8&) const>(&I::GetItem),
		Declared<void (I::*)(std::vector<PMString>&) const>(&I::GetItemNames),
	});
}

}  // namespace
