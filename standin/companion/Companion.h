// The companion copyfitting plug-in's stand-in: installing it into the host's session, building
// its copyfit data for tests and the host program, and reading that data back without going
// through the companion's interfaces (which log their calls).
//
// Call log (host::calllog): every call on a companion interface, getters included, is recorded
// as "Interface::Method", followed by "(arguments)" where it has any:
//   reals          %g                        SetMaxFS(12), SetEntry(3, 1.5)
//   integers       decimal                   QueryNthRule(1), MakeAdjustment(2)
//   UIDRef, UID    the UID, after its role   SetCurrentStyle(workspace 1, style 3)
//   UID lists      [uid uid]                 ModifyRule(style 3, rule 5, objects [7 8], kinds [2 0])
//   records        their kinds, as above
//   PMString       "text"                    SetStyleName("Body")
//   ScriptID       'abcd' (0x%08X when not printable)
//   ScriptData     kind then value: empty, boolean 1, string "x", int16 3, int32 3, real 2.5,
//                  file "p", enum 'abcd', object <uid>, list [<element>, <element>]
//   SetPreferences(workspace 1, qvch 1, tewr 0, qvtc 5, qvhc 6, qvwr 7,
//                  reals [r1 ... r9], flags [f1 f2 f3 v1 v2 f4 f5 f6 f7 f8], last 11)
//   GetItem("line_count", empty, empty, 0): the name, then the auxiliary value, the value and the
//                  found flag as the caller handed them in
// The command's Do is logged as "ModifyStyleCmd::Do"; the iterator's calls as
// "AttrMapIterator::Next" and "AttrMapIterator::GetEntry".
#pragma once

#include <utility>
#include <vector>

#include "CompanionIDs.h"
#include "PMReal.h"
#include "PMString.h"
#include "ParvoTypes.h"
#include "ScriptData.h"
#include "UID.h"

class IPMUnknown;

namespace companion {

// Registers the companion's implementations, classes and add-ins with host::Session. The host's
// own classes (kDocBoss, Session::kUtilsBoss, kTextAttrBossBase) must be registered first.
void Install();
// Frees all companion data. Call it before host::Session::Reset(): rule items may hold script
// objects, whose references it gives back.
void Reset();

// Fault points (host::faults), each asked at the start of its call, after the call is logged.
// Error-code operations answer the armed code (kFailure for an armed null) and change nothing.
namespace faultpoints {
constexpr const char* kSetCurrentStyle = "IParvoCmdUtils::SetCurrentStyle";
constexpr const char* kCreateModifyStyleCmd = "IParvoCmdUtils::CreateModifyStyleCmd";  // null or error: nil
constexpr const char* kModifyRule = "IParvoCmdUtils::ModifyRule";
constexpr const char* kSetRuleDataItem = "IParvoCmdUtils::SetRuleDataItem";  // throw kinds only
constexpr const char* kSetPreferences = "IParvoCmdUtils::SetPreferences";
constexpr const char* kModifyStyleCmdDo = "ModifyStyleCmd::Do";
constexpr const char* kQueryNthRule = "IParvoStyleData::QueryNthRule";      // null or error: nil
constexpr const char* kMakeAdjustment = "IParvoUtils::MakeAdjustment";      // throw kinds only
constexpr const char* kGetItemNames = "IParvoRuleItems::GetItemNames";      // throw kinds only
constexpr const char* kGetItem = "IParvoRuleItems::GetItem";                // throw; null: not found
constexpr const char* kGetEntryIterator = "IParvoAttrMap::GetEntryIterator";  // throw kinds only
constexpr const char* kIteratorNext = "AttrMapIterator::Next";              // throw kinds only
constexpr const char* kIteratorGetEntry = "AttrMapIterator::GetEntry";      // throw kinds only
constexpr const char* kSetEntry = "IParvoAttrMap::SetEntry";                // throw kinds only
}  // namespace faultpoints

// The thirteen attributes of a style, in the order of IParvoStyleData.
enum Attribute { kFS, kLE, kTR, kHS, kSB, kSA, kWS, kLS, kGS, kAL, kTF, kMF, kBF, kAttributeCount };
// The six write-only values of a style, in the order of IParvoStyleCmdData.
enum WriteOnlyValue { kCwsi, kCwsx, kClsi, kClsx, kCgsi, kCgsx, kWriteOnlyCount };

struct AttributeRange {
	PMReal fMin;
	PMReal fMax;
	PMReal fStep;
};

struct StyleDescription {
	PMString fName;  // kept with its translatable flag
	AttributeRange fAttributes[kAttributeCount];
	PMReal fWriteOnly[kWriteOnlyCount];
};

// A named data item of a rule. GetItem gives its position in the rule as the auxiliary value.
struct RuleItem {
	PMString fName;
	ScriptData fValue;
};

struct RuleDescription {
	std::vector<AdjustmentRecord> fAdjustments;
	UIDList fObjects;
	std::vector<RuleItem> fItems;
};

// The 25 preference fields of a workspace.
struct Preferences {
	PMReal fReals[9];
	ParvoPrefsFlags fFlags;
	bool16 fQvch;
	bool16 fTewr;
	ParvoRef fQvtc;
	ParvoRef fQvhc;
	ParvoRef fQvwr;
	int32 fLastValue;
};

// An attribute map's entries, in insertion order.
using AttrEntries = std::vector<std::pair<int32, PMReal>>;

// The record IParvoUtils::MakeAdjustment writes: fKind, then an opaque pattern of that kind.
AdjustmentRecord MakeAdjustmentRecord(int32 kind);
// Whether record is exactly what MakeAdjustmentRecord(record.fKind) makes.
bool IsCompanionAdjustment(const AdjustmentRecord& record);

// Builders. They neither log nor ask fault points. Styles and rules are persistent objects of the
// workspace's database, parented to their workspace and style; an unknown parent or an
// uninstalled class throws std::invalid_argument.
UID AddStyle(const UIDRef& workspace, const StyleDescription& description);
UID AddRule(const UIDRef& style, ClassID kind, const RuleDescription& description = RuleDescription());
// A place in the style's rules that QueryNthRule answers nil for; GetRuleCount counts it.
void AddRuleGap(const UIDRef& style);
void SetCurrentStyle(const UIDRef& workspace, UID style);
void SetPreferences(const UIDRef& workspace, const Preferences& preferences);
// Replaces the entries of an attribute boss (any interface of it).
void SetAttrEntries(const IPMUnknown* attribute, const AttrEntries& entries);

// Read-back. An unknown style or rule throws std::invalid_argument; a workspace or attribute
// without data reads as empty.
std::vector<UID> GetStyles(const UIDRef& workspace);
UID GetCurrentStyle(const UIDRef& workspace);
Preferences GetPreferences(const UIDRef& workspace);
StyleDescription GetStyle(const UIDRef& style);
std::vector<UID> GetRules(const UIDRef& style);  // a gap reads as kInvalidUID
RuleDescription GetRule(const UIDRef& rule);
AttrEntries GetAttrEntries(const IPMUnknown* attribute);

}  // namespace companion
