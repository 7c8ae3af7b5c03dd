// The plug-in's script IDs: the object types, properties and enumerators that scripts meet, each
// with the four characters the plug-in fixes for it. The providers, the resource definitions and
// the host stand-in's scripting model all take them from the ID header, so a slip there passes
// every test that goes by name; a script, or another plug-in, that names the four characters
// would not find the property. Written from the characters, not from the header: a slip fails
// the build.
//
// The header's other script IDs (the style's object type, the enumeration types of adjustment
// and value kinds) are declared for the resource definitions alone; their numbers are ours to
// choose and are not stated here.
#include "ParvoID.h"
#include "ScriptID.h"

namespace {

// A four-character code as a ScriptID: the first character in the high byte.
constexpr ScriptID Code(const char (&chars)[5])
{
	return ScriptID(uint32(uint8(chars[0])) << 24 | uint32(uint8(chars[1])) << 16 |
		uint32(uint8(chars[2])) << 8 | uint32(uint8(chars[3])));
}

static_assert(Code("pnam").Get() == 0x706E616D, "the first character goes to the high byte");

// Object types: the generic rule, the preferences object, a rule-data item.
static_assert(ScriptID(c_ParvoRule) == Code("qvRl"));
static_assert(ScriptID(c_ParvoPrefs) == Code("qvpr"));
static_assert(ScriptID(c_ParvoRuleData) == Code("ctdo"));

// The name, of a style and of a rule-data item.
static_assert(ScriptID(p_Name) == Code("pnam"));

// The preferences object, the current style and the preference fields.
static_assert(ScriptID(p_ParvoPrefs) == Code("pqvp"));
static_assert(ScriptID(p_ParvoCurrentStyle) == Code("pqvc"));
static_assert(ScriptID(p_ParvoQvch) == Code("qvch"));
static_assert(ScriptID(p_ParvoTewr) == Code("tewr"));
static_assert(ScriptID(p_ParvoQvtc) == Code("qvtc"));
static_assert(ScriptID(p_ParvoQvhc) == Code("qvhc"));
static_assert(ScriptID(p_ParvoQvlc) == Code("qvlc"));
static_assert(ScriptID(p_ParvoQvwr) == Code("qvwr"));
static_assert(ScriptID(p_ParvoQvsc) == Code("qvsc"));
static_assert(ScriptID(p_ParvoQvvr) == Code("qvvr"));

// A style's attributes: the minimum, maximum and step of each are mi, ma and si followed by the
// attribute's code.
#define PARVO_ATTRIBUTE(CODE, code) \
	static_assert(ScriptID(p_ParvoMin##CODE) == Code("mi" code) && \
		ScriptID(p_ParvoMax##CODE) == Code("ma" code) && ScriptID(p_ParvoStep##CODE) == Code("si" code))
PARVO_ATTRIBUTE(FS, "fs");
PARVO_ATTRIBUTE(LE, "le");
PARVO_ATTRIBUTE(TR, "tr");
PARVO_ATTRIBUTE(HS, "hs");
PARVO_ATTRIBUTE(SB, "sb");
PARVO_ATTRIBUTE(SA, "sa");
PARVO_ATTRIBUTE(WS, "ws");
PARVO_ATTRIBUTE(LS, "ls");
PARVO_ATTRIBUTE(GS, "gs");
PARVO_ATTRIBUTE(AL, "al");
PARVO_ATTRIBUTE(TF, "tf");
PARVO_ATTRIBUTE(MF, "mf");
PARVO_ATTRIBUTE(BF, "bf");
#undef PARVO_ATTRIBUTE

// A style's six write-only values.
static_assert(ScriptID(p_ParvoCwsi) == Code("cwsi"));
static_assert(ScriptID(p_ParvoCwsx) == Code("cwsx"));
static_assert(ScriptID(p_ParvoClsi) == Code("clsi"));
static_assert(ScriptID(p_ParvoClsx) == Code("clsx"));
static_assert(ScriptID(p_ParvoCgsi) == Code("cgsi"));
static_assert(ScriptID(p_ParvoCgsx) == Code("cgsx"));

// A rule's properties, and the enumerators of the adjustment kinds 0 to 7, in kind order.
static_assert(ScriptID(p_ParvoAdjustments) == Code("tral"));
static_assert(ScriptID(p_ParvoRuleObjects) == Code("trsl"));
static_assert(ScriptID(p_ParvoLineCount) == Code("trlc"));
static_assert(ScriptID(en_ParvoAdjustSpaceBefore) == Code("trsb"));
static_assert(ScriptID(en_ParvoAdjustSpaceAfter) == Code("trsa"));
static_assert(ScriptID(en_ParvoAdjustLeading) == Code("trld"));
static_assert(ScriptID(en_ParvoAdjustFontSize) == Code("trfs"));
static_assert(ScriptID(en_ParvoAdjustTracking) == Code("trtr"));
static_assert(ScriptID(en_ParvoAdjustWordSpacing) == Code("trws"));
static_assert(ScriptID(en_ParvoAdjustLetterSpacing) == Code("trls"));
static_assert(ScriptID(en_ParvoAdjustGlyphScaling) == Code("trgs"));

// A rule-data item's properties, and the enumerators of its value's kinds.
static_assert(ScriptID(p_ParvoRuleDataType) == Code("ptdp"));
static_assert(ScriptID(p_ParvoRuleDataValue) == Code("ptrd"));
static_assert(ScriptID(en_ParvoValueBoolean) == Code("tebo"));
static_assert(ScriptID(en_ParvoValueString) == Code("test"));
static_assert(ScriptID(en_ParvoValueInt16) == Code("teis"));
static_assert(ScriptID(en_ParvoValueInt32) == Code("teit"));
static_assert(ScriptID(en_ParvoValueReal) == Code("terl"));
static_assert(ScriptID(en_ParvoValueFile) == Code("tefl"));

// Text's character and paragraph copyfit attributes.
static_assert(ScriptID(p_ParvoCharAttr) == Code("qvCh"));
static_assert(ScriptID(p_ParvoParaAttr) == Code("qvPa"));

}  // namespace
