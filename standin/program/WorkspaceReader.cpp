// Building parvohost's workspace from its JSON description (the format, for users, is in
// parvohost.md at the top of the repository). Every key but a rule's kind may be left out; a key
// that is not known, or written twice, is an error, so that a misspelt or repeated one is not
// silently ignored; every value is checked against its field, and every error names its place: a
// JSON path, or a line and column.
#include <initializer_list>
#include <stdexcept>

#include "HostObjects.h"
#include "HostSession.h"
#include "JsonTree.h"
#include "ParvoCompanionID.h"
#include "TextAttributeAccess.h"
#include "Workspace.h"
#include "companion/Companion.h"
#include "host/Session.h"

namespace program {

namespace {

// [[noreturn]] lets IndexOf, SwatchReference and StyleNamed end with Fail and no return statement.
[[noreturn]] void Fail(const std::string& where, const std::string& what)
{
	throw std::runtime_error("workspace: " + where + ": " + what);
}

const Json& Object(const Json& value, const std::string& where)
{
	if (!value.is_object())
		Fail(where, "an object {...} expected");
	return value;
}

// Checks only that each key present is in keys; a key that is left out is never an error here.
void CheckKeys(const Json& object, const std::string& where, std::initializer_list<const char*> keys)
{
	for (const auto& item : Object(object, where).items()) {
		bool known = false;
		for (const char* key : keys)
			known = known || item.key() == key;
		if (!known)
			Fail(where, "unknown key \"" + item.key() + "\"");
	}
}

// The member key of object, or null when it is left out.
const Json& Member(const Json& object, const char* key)
{
	// A default Json is null; keeping it static makes the returned reference outlive the call.
	static const Json kNothing;
	const auto found = object.find(key);
	return found != object.end() ? *found : kNothing;
}

// A size of 0 means any length, so no exact length of zero can be demanded.
const Json& Array(const Json& value, const std::string& where, size_t size = 0)
{
	if (!value.is_array() || (size != 0 && value.size() != size))
		Fail(where, size != 0 ? "a list of " + std::to_string(size) + " expected" : "a list [...] expected");
	return value;
}

// The list under key, or an empty one when the key is left out.
const Json& ListMember(const Json& object, const char* key, const std::string& where, size_t size = 0)
{
	// Static so the returned reference stays valid. A key written as null counts as left out.
	static const Json kNone = Json::array();
	const Json& value = Member(object, key);
	return value.is_null() ? kNone : Array(value, where, size);
}

// Accepts whole and fractional numbers alike.
double Real(const Json& value, const std::string& where)
{
	if (!value.is_number())
		Fail(where, "a number expected");
	return value.get<double>();
}

// The library keeps a whole number that is not negative unsigned, up to 2^64 - 1: it is compared
// as such, so that no large number passes for a negative one.
int32 Integer(const Json& value, const std::string& where, int64_t least = INT32_MIN, int64_t most = INT32_MAX)
{
	// A value with a fraction fails at once. An unsigned one is compared in uint64, so 2^63 fails
	// rather than wrapping to a negative number. A signed one is compared in int64: -1 against a
	// range of 0 to 2 fails at the next test.
	bool inRange = value.is_number_integer();
	if (value.is_number_unsigned())
		inRange = most >= 0 && value.get<uint64_t>() <= static_cast<uint64_t>(most);
	if (inRange && (value.get<int64_t>() < least || value.get<int64_t>() > most))
		inRange = false;
	if (!inRange)
		Fail(where, "an integer from " + std::to_string(least) + " to " + std::to_string(most) + " expected");
	return static_cast<int32>(value.get<int64_t>());
}

// A name or text goes on as a C string: one that holds a NUL would be cut there.
std::string Text(const Json& value, const std::string& where)
{
	// Leaving the key out reaches here as null and fails, which is how a rule's kind becomes
	// required.
	if (!value.is_string())
		Fail(where, "a string expected");
	if (value.get_ref<const std::string&>().find('\0') != std::string::npos)
		Fail(where, "a string cannot hold \\u0000");
	return value.get<std::string>();
}

bool Flag(const Json& value, const std::string& where)
{
	// A left-out key reads as false.
	if (!value.is_null() && !value.is_boolean())
		Fail(where, "true or false expected");
	return value.is_boolean() && value.get<bool>();
}

// The index of name in names, as a table of names in the companion's order.
template <size_t N>
int32 IndexOf(const char* const (&names)[N], const std::string& name, const std::string& where)
{
	for (size_t i = 0; i < N; ++i) {
		if (name == names[i])
			return static_cast<int32>(i);
	}
	std::string known;
	for (const char* candidate : names)
		known += std::string(known.empty() ? "" : " ") + candidate;
	Fail(where, "\"" + name + "\" is none of " + known);
}

// In the order of companion::Attribute, and of the companion's adjustment kinds.
const char* const kAttributeKeys[] = {"fs", "le", "tr", "hs", "sb", "sa", "ws", "ls", "gs", "al", "tf", "mf", "bf"};
// A name's position is the index passed to the companion, so these tables must keep the
// companion's order. kRuleKinds and kRuleClasses are parallel.
const char* const kAdjustmentNames[] = {"spaceBefore", "spaceAfter", "leading", "fontSize", "tracking",
	"wordSpacing", "letterSpacing", "glyphScaling"};
const char* const kRuleKinds[] = {"paragraph", "frame", "story"};
const ClassID kRuleClasses[] = {kParvoParagraphRuleBoss, kParvoFrameRuleBoss, kParvoStoryRuleBoss};

// An item's lists nest no deeper than a script's values need to (as in a request line).
constexpr int kMaxListDepth = 32;

// Integers are tested before other numbers, so 4 becomes an int32 and 2.5 a real. A whole number
// outside int32 fails rather than becoming a real. A null falls through every branch and gives an
// empty value.
ScriptData ItemValue(const Json& value, const std::string& where, int depth = 0)
{
	ScriptData data;
	if (value.is_boolean()) {
		data.SetBoolean(value.get<bool>() ? kTrue : kFalse);
	} else if (value.is_number_integer()) {
		data.SetInt32(Integer(value, where));
	} else if (value.is_number()) {
		data.SetPMReal(PMReal(value.get<double>()));
	} else if (value.is_string()) {
		data.SetPMString(PMString(Text(value, where).c_str()));
	} else if (value.is_array()) {
		// depth counts the lists enclosing this one, so 32 nested lists pass and a 33rd fails.
		if (depth == kMaxListDepth)
			Fail(where, "a value nests deeper than " + std::to_string(kMaxListDepth) + " lists");
		ScriptListData elements;
		for (size_t i = 0; i < value.size(); ++i)
			elements.push_back(ItemValue(value[i], where + "[" + std::to_string(i) + "]", depth + 1));
		data.SetList(elements);
	} else if (value.is_object()) {
		// An empty object passes the key check and is caught by the size test.
		CheckKeys(value, where, {"int16", "file"});
		if (value.size() != 1)
			Fail(where, "either {\"int16\": number} or {\"file\": \"path\"} expected");
		if (value.contains("int16"))
			data.SetInt16(static_cast<int16>(Integer(value["int16"], where + ".int16", INT16_MIN, INT16_MAX)));
		else
			data.SetFile(PMString(Text(value["file"], where + ".file").c_str()));
	}
	return data;
}

class Builder {
public:
	explicit Builder(host::HostSession& session) : fSession(session) {}

	// Order matters. The document comes first because everything is added to it. Swatches come
	// before preferences, which look swatches up by name; texts before styles, whose rules index
	// texts; and styles before currentStyle, which searches fStyles.
	Workspace Build(const Json& root)
	{
		CheckKeys(root, "the description", {"swatches", "texts", "styles", "currentStyle", "preferences"});
		fWorkspace.document = fSession.NewWorkspace("document");
		const Json& swatches = ListMember(root, "swatches", "swatches");
		for (size_t i = 0; i < swatches.size(); ++i)
			fWorkspace.swatches.push_back(fSession.NewSwatch(fWorkspace.document, Text(swatches[i], Where("swatches", i))));
		const Json& texts = ListMember(root, "texts", "texts");
		for (size_t i = 0; i < texts.size(); ++i)
			AddText(texts[i], Where("texts", i));
		const Json& styles = ListMember(root, "styles", "styles");
		for (size_t i = 0; i < styles.size(); ++i)
			AddStyle(styles[i], Where("styles", i));
		if (!Member(root, "currentStyle").is_null())
			companion::SetCurrentStyle(fWorkspace.document, StyleNamed(Text(root["currentStyle"], "currentStyle")));
		if (!Member(root, "preferences").is_null())
			SetPreferences(root["preferences"], "preferences");
		return fWorkspace;
	}

private:
	static std::string Where(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

	// Each attribute key that is present builds a fresh attribute boss and applies it to the new
	// text; an empty list still applies an empty map.
	void AddText(const Json& text, const std::string& where)
	{
		CheckKeys(text, where, {"characterCopyfit", "paragraphCopyfit"});
		fWorkspace.texts.push_back(fSession.NewText(fWorkspace.document));
		InterfacePtr<IScript> script = fSession.ScriptOf(fWorkspace.texts.back());
		InterfacePtr<TextAttributeAccess> access(script.get(), IID_ITEXTATTRIBUTEACCESS);
		const struct {
			const char* key;
			ClassID attrClass;
		} attributes[] = {{"characterCopyfit", kParvoCharAttrBoss}, {"paragraphCopyfit", kParvoParaAttrBoss}};
		for (const auto& attribute : attributes) {
			const Json& pairs = Member(text, attribute.key);
			if (pairs.is_null())
				continue;
			const std::string at = where + "." + attribute.key;
			companion::AttrEntries entries;
			// Each entry must be a pair of an integer and a number.
			for (size_t i = 0; i < Array(pairs, at).size(); ++i) {
				const Json& pair = Array(pairs[i], Where(at, i), 2);
				entries.emplace_back(Integer(pair[0], Where(at, i)), PMReal(Real(pair[1], Where(at, i))));
			}
			InterfacePtr<IPMUnknown> boss(host::Session::Get().CreateBoss(attribute.attrClass, IID_IPARVOATTRMAP));
			companion::SetAttrEntries(boss.get(), entries);
			access->ApplyTextAttribute(boss.get());
		}
	}

	// Attributes not listed keep the defaults of StyleDescription. Styles with the same name are
	// all added; StyleNamed picks the first.
	void AddStyle(const Json& style, const std::string& where)
	{
		CheckKeys(style, where, {"name", "translatable", "attributes", "rules"});
		const std::string name = Member(style, "name").is_null() ? std::string() : Text(style["name"], where + ".name");
		companion::StyleDescription description;
		description.fName = PMString(name.c_str());
		description.fName.SetTranslatable(Flag(Member(style, "translatable"), where + ".translatable") ? kTrue : kFalse);
		const Json& attributes = Member(style, "attributes");
		if (!attributes.is_null()) {
			for (const auto& item : Object(attributes, where + ".attributes").items()) {
				const std::string at = where + ".attributes." + item.key();
				const Json& range = Array(item.value(), at, 3);
				description.fAttributes[IndexOf(kAttributeKeys, item.key(), at)] = {Real(range[0], at), Real(range[1], at), Real(range[2], at)};
			}
		}
		const UID uid = companion::AddStyle(fWorkspace.document, description);
		fStyles.emplace_back(name, uid);
		const Json& rules = ListMember(style, "rules", where + ".rules");
		for (size_t i = 0; i < rules.size(); ++i)
			AddRule(UIDRef(fWorkspace.document.GetDataBase(), uid), rules[i], Where(where + ".rules", i));
	}

	void AddRule(const UIDRef& style, const Json& rule, const std::string& where)
	{
		CheckKeys(rule, where, {"kind", "adjustments", "objects", "items"});
		const ClassID kind = kRuleClasses[IndexOf(kRuleKinds, Text(Member(rule, "kind"), where + ".kind"), where + ".kind")];
		companion::RuleDescription description;
		description.fObjects = UIDList(fWorkspace.document.GetDataBase());
		const Json& adjustments = ListMember(rule, "adjustments", where + ".adjustments");
		for (size_t i = 0; i < adjustments.size(); ++i) {
			const std::string at = Where(where + ".adjustments", i);
			description.fAdjustments.push_back(companion::MakeAdjustmentRecord(IndexOf(kAdjustmentNames, Text(adjustments[i], at), at)));
		}
		const Json& objects = ListMember(rule, "objects", where + ".objects");
		for (size_t i = 0; i < objects.size(); ++i) {
			// Tested first because an empty list would otherwise give the range 0 to -1 in the
			// message.
			if (fWorkspace.texts.empty())
				Fail(Where(where + ".objects", i), "a text by its index expected, and texts lists none");
			const int32 text = Integer(objects[i], Where(where + ".objects", i), 0, static_cast<int64_t>(fWorkspace.texts.size()) - 1);
			description.fObjects.Append(fWorkspace.texts[static_cast<size_t>(text)].GetUID());
		}
		const Json& items = Member(rule, "items");
		if (!items.is_null()) {
			for (const auto& item : Object(items, where + ".items").items()) {
				// Item names go on as C strings like Text's values, so a NUL is refused here too.
				if (item.key().find('\0') != std::string::npos)
					Fail(where + ".items", "a name cannot hold \\u0000");
				description.fItems.push_back({PMString(item.key().c_str()), ItemValue(item.value(), where + ".items." + item.key())});
			}
		}
		companion::AddRule(style, kind, description);
	}

	// When present, reals must hold exactly 9 entries and flags exactly 10. Anything left out
	// keeps the zeroes of the value-initialised Preferences.
	void SetPreferences(const Json& prefs, const std::string& where)
	{
		CheckKeys(prefs, where, {"reals", "flags", "qvch", "tewr", "qvtc", "qvhc", "qvwr", "lastValue"});
		companion::Preferences preferences = {};
		const Json& reals = ListMember(prefs, "reals", where + ".reals", 9);
		for (size_t i = 0; i < reals.size(); ++i)
			preferences.fReals[i] = PMReal(Real(reals[i], Where(where + ".reals", i)));
		const Json& flags = ListMember(prefs, "flags", where + ".flags", 10);
		ParvoPrefsFlags& f = preferences.fFlags;
		// In these parallel tables, each position has exactly one non-nil target: positions 3 and
		// 4 take int32 values, and the rest take int16 values.
		int16* shorts[] = {&f.fFlag1, &f.fFlag2, &f.fFlag3, nil, nil, &f.fFlag4, &f.fFlag5, &f.fFlag6, &f.fFlag7, &f.fFlag8};
		int32* longs[] = {nil, nil, nil, &f.fValue1, &f.fValue2, nil, nil, nil, nil, nil};
		for (size_t i = 0; i < flags.size(); ++i) {
			if (shorts[i] != nil)
				*shorts[i] = static_cast<int16>(Integer(flags[i], Where(where + ".flags", i), INT16_MIN, INT16_MAX));
			else
				*longs[i] = Integer(flags[i], Where(where + ".flags", i));
		}
		preferences.fQvch = Flag(Member(prefs, "qvch"), where + ".qvch") ? kTrue : kFalse;
		preferences.fTewr = Flag(Member(prefs, "tewr"), where + ".tewr") ? kTrue : kFalse;
		preferences.fQvtc = SwatchReference(Member(prefs, "qvtc"), where + ".qvtc");
		preferences.fQvhc = SwatchReference(Member(prefs, "qvhc"), where + ".qvhc");
		preferences.fQvwr = SwatchReference(Member(prefs, "qvwr"), where + ".qvwr");
		preferences.fLastValue = Member(prefs, "lastValue").is_null() ? 0 : Integer(prefs["lastValue"], where + ".lastValue");
		companion::SetPreferences(fWorkspace.document, preferences);
	}

	// null gives 0; otherwise the UID of the first swatch with that name.
	ParvoRef SwatchReference(const Json& name, const std::string& where) const
	{
		if (name.is_null())
			return 0;
		const std::string wanted = Text(name, where);
		for (const UIDRef& swatch : fWorkspace.swatches) {
			if (host::GetSwatchName(swatch) == wanted)
				return swatch.GetUID().Get();
		}
		Fail(where, "no swatch is named \"" + wanted + "\"");
	}

	UID StyleNamed(const std::string& name) const
	{
		for (const auto& style : fStyles) {
			if (style.first == name)
				return style.second;
		}
		Fail("currentStyle", "no style is named \"" + name + "\"");
	}

	host::HostSession& fSession;
	Workspace fWorkspace;
	std::vector<std::pair<std::string, UID>> fStyles;  // by their names as written
};

}  // namespace

// Syntax errors come from ReadJsonTree, already naming a line and column, and get the same prefix
// as Fail.
Workspace BuildWorkspace(const std::string& json)
{
	Json root;
	std::string error;
	if (!ReadJsonTree(json, root, error))
		throw std::runtime_error("workspace: " + error);
	return BuildWorkspace(root);
}

Workspace BuildWorkspace(const Json& description)
{
	try {
		// Library exceptions are rewrapped with the common prefix. Fail's runtime_error is not a
		// Json::exception and passes through unchanged.
		return Builder(host::HostSession::Current()).Build(description);
	} catch (const Json::exception& error) {
		throw std::runtime_error("workspace: " + JsonLibraryText(error.what()));
	}
}

}  // namespace program
