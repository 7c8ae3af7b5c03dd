// Building the companion's copyfit data for tests and the host program, and reading it back,
// without the logging and fault points of the companion's interfaces.
#include <stdexcept>

#include "Companion.h"
#include "CompanionStore.h"
#include "ParvoCompanionID.h"
#include "host/Session.h"

namespace companion {

namespace {

// The first byte of the opaque part; the rest counts up from it.
constexpr uint8 kAdjustmentPatternBase = 0xA0;

// Casts without checking, so the host must only use host::Database. A reference with no database
// gives nil.
host::Database* DatabaseOf(const UIDRef& ref)
{
	// Every database of this host is a host::Database.
	return static_cast<host::Database*>(ref.GetDataBase());
}

// Makes a persistent boss in the parent's database, with parent as its host parent. It throws
// rather than return kInvalidUID, so callers never record a child that was not made.
UID NewChild(const UIDRef& parent, ClassID bossClass)
{
	host::Database* db = DatabaseOf(parent);
	if (db == nil)
		throw std::invalid_argument("companion: a parent without a database");
	UID uid = db->NewObject(bossClass, parent);
	if (uid == kInvalidUID)
		throw std::invalid_argument("companion: class not installed");
	return uid;
}

StyleRecord& KnownStyle(const UIDRef& style)
{
	StyleRecord* record = Store::Get().FindStyle(style);
	if (record == nil)
		throw std::invalid_argument("companion: unknown style");
	return *record;
}

}  // namespace

// Each opaque byte is 0xA0 + kind + its index, cut to 8 bits. Kind 2 gives 0xA2, 0xA3, and so on,
// and a sum past 0xFF wraps, e.g. 0x100 becomes 0x00.
AdjustmentRecord MakeAdjustmentRecord(int32 kind)
{
	AdjustmentRecord record;
	record.fKind = kind;
	for (size_t i = 0; i < sizeof record.fOpaque; ++i)
		record.fOpaque[i] = static_cast<uint8>(kAdjustmentPatternBase + kind + i);
	return record;
}

// Rebuilds the pattern from the record's own kind, so only the opaque bytes can differ.
bool IsCompanionAdjustment(const AdjustmentRecord& record)
{
	AdjustmentRecord expected = MakeAdjustmentRecord(record.fKind);
	for (size_t i = 0; i < sizeof record.fOpaque; ++i) {
		if (record.fOpaque[i] != expected.fOpaque[i])
			return false;
	}
	return true;
}

UID AddStyle(const UIDRef& workspace, const StyleDescription& description)
{
	// The boss is made before any store record, so a bad workspace throws with the store
	// unchanged.
	UID uid = NewChild(workspace, kParvoStyleBoss);
	Store& store = Store::Get();
	StyleRecord& style = store.Style(UIDRef(workspace.GetDataBase(), uid));
	style.fWorkspace = workspace;
	style.fDescription = description;
	// Styles are listed in the order they were added.
	store.Workspace(workspace).fStyles.push_back(uid);
	return uid;
}

UID AddRule(const UIDRef& style, ClassID kind, const RuleDescription& description)
{
	// The style is checked before the rule boss is made, so an unknown style throws before any
	// object exists.
	StyleRecord& owner = KnownStyle(style);
	UID uid = NewChild(style, kind);
	RuleRecord& rule = Store::Get().Rule(UIDRef(style.GetDataBase(), uid));
	rule.fStyle = style;
	rule.fDescription = description;
	// The rule's UID goes to the end of the style's rules, so its position among them, gaps
	// included, is its order of addition.
	owner.fRules.push_back(uid);
	return uid;
}

void AddRuleGap(const UIDRef& style)
{
	// A gap takes a place in the list as kInvalidUID, so it shifts the index of later rules.
	KnownStyle(style).fRules.push_back(kInvalidUID);
}

// Stored as given: nothing checks that style exists or belongs to this workspace.
void SetCurrentStyle(const UIDRef& workspace, UID style)
{
	Store::Get().Workspace(workspace).fCurrentStyle = style;
}

void SetPreferences(const UIDRef& workspace, const Preferences& preferences)
{
	Store::Get().Workspace(workspace).fPreferences = preferences;
}

void SetAttrEntries(const IPMUnknown* attribute, const AttrEntries& entries)
{
	// Keyed by the boss behind the interface, so any interface of the same boss reaches the same
	// entries.
	Store::Get().Attributes(host::Boss::From(attribute)) = entries;
}

std::vector<UID> GetStyles(const UIDRef& workspace)
{
	// Returns a copy, so callers cannot change the store through it.
	return Store::Get().Workspace(workspace).fStyles;
}

UID GetCurrentStyle(const UIDRef& workspace)
{
	return Store::Get().Workspace(workspace).fCurrentStyle;
}

Preferences GetPreferences(const UIDRef& workspace)
{
	return Store::Get().Workspace(workspace).fPreferences;
}

StyleDescription GetStyle(const UIDRef& style)
{
	return KnownStyle(style).fDescription;
}

std::vector<UID> GetRules(const UIDRef& style)
{
	return KnownStyle(style).fRules;
}

RuleDescription GetRule(const UIDRef& rule)
{
	RuleRecord* record = Store::Get().FindRule(rule);
	if (record == nil)
		throw std::invalid_argument("companion: unknown rule");
	return record->fDescription;
}

AttrEntries GetAttrEntries(const IPMUnknown* attribute)
{
	return Store::Get().Attributes(host::Boss::From(attribute));
}

}  // namespace companion
