// ScriptData: what each getter reads from each kind of value, and the reference an object value
// holds.
#include <functional>

#include "CScript.h"
#include "HostErrorCodes.h"
#include "InterfacePtr.h"
#include "RuntimeTest.h"
#include "ScriptData.h"

namespace {

// The boss class that every NewScript call instantiates; it serves only IScript, implemented by
// CProxyScript under kProxyScriptImpl.
constexpr ClassID kScriptObjectBoss = 0x7E0101;
constexpr ImplementationID kProxyScriptImpl = 0x7E0201;

// What a getter read, or "-" for kScriptDataTypeError; a getter that fails must leave its
// variable as it was.
using Getter = std::function<std::string(const ScriptData&)>;

// Reduces a getter's outcome to one text. kScriptDataTypeError becomes "-" after checking that the
// variable still holds its seed. kSuccess gives what was read. Any other code becomes "code N", so
// a getter that fails with an unexpected code never matches "-" in a case row.
std::string Answer(ErrorCode code, bool untouched, const std::string& read)
{
	if (code == kScriptDataTypeError) {
		EXPECT_TRUE(untouched) << "a failing getter changed its variable";
		return "-";
	}
	return code == kSuccess ? read : "code " + std::to_string(code);
}

// Each getter seeds its variable with a value that no case stores (42, "x", a one-element list),
// so the untouched check in Answer means something. The order here fixes the column order of every
// Case::reads row below.
const std::vector<std::pair<std::string, Getter>> kGetters = {
	{"Boolean", [](const ScriptData& d) { bool16 v = 42; ErrorCode c = d.GetBoolean(&v); return Answer(c, v == 42, std::to_string(v)); }},
	{"Int16", [](const ScriptData& d) { int16 v = 42; ErrorCode c = d.GetInt16(&v); return Answer(c, v == 42, std::to_string(v)); }},
	{"Int32", [](const ScriptData& d) { int32 v = 42; ErrorCode c = d.GetInt32(&v); return Answer(c, v == 42, std::to_string(v)); }},
	{"PMReal", [](const ScriptData& d) { PMReal v(42); ErrorCode c = d.GetPMReal(&v); return Answer(c, v == PMReal(42), std::to_string(v.GetValue())); }},
	{"PMString", [](const ScriptData& d) { PMString v("x"); ErrorCode c = d.GetPMString(v); return Answer(c, v == PMString("x"), v.GetUTF8String()); }},
	{"File", [](const ScriptData& d) { PMString v("x"); ErrorCode c = d.GetFile(v); return Answer(c, v == PMString("x"), v.GetUTF8String()); }},
	{"Enumeration", [](const ScriptData& d) { ScriptID v(42); ErrorCode c = d.GetEnumeration(&v); return Answer(c, v == ScriptID(42), std::to_string(v.Get())); }},
	{"List", [](const ScriptData& d) { ScriptListData v(1); ErrorCode c = d.GetList(v); return Answer(c, v.size() == 1, "list of " + std::to_string(v.size())); }},
	{"Int64", [](const ScriptData& d) { std::int64_t v = 42; ErrorCode c = d.GetInt64(&v); return Answer(c, v == 42, std::to_string(v)); }},
};

class ScriptDataTest : public rt::RuntimeTest {
protected:
	// Registration and the class follow the base SetUp, because that SetUp has just reset the
	// session.
	void SetUp() override
	{
		rt::RuntimeTest::SetUp();
		rt::Register<CProxyScript>(kProxyScriptImpl);
		rt::AddClass(kScriptObjectBoss, kInvalidClass, {{IID_ISCRIPT, kProxyScriptImpl}});
	}

	InterfacePtr<IScript> NewScript()
	{
		// CreateBoss hands back a referenced interface and the InterfacePtr adopts it;
		// ObjectValueHoldsOneReference relies on this leaving the count at exactly 1.
		return InterfacePtr<IScript>(static_cast<IScript*>(host::Session::Get().CreateBoss(kScriptObjectBoss, IID_ISCRIPT)));
	}

	// Reads the count from the boss behind the interface, so references taken through any of its
	// interfaces are counted.
	static int32 Refs(const InterfacePtr<IScript>& script) { return host::Boss::From(script.get())->GetRefCount(); }
};

TEST_F(ScriptDataTest, EveryGetterOnEveryKind)
{
	InterfacePtr<IScript> script(NewScript());
	auto make = [](auto set) { ScriptData d; set(d); return d; };
	struct Case {
		std::string kind;
		ScriptData value;
		ScriptData::ScriptDataType type;
		std::vector<std::string> reads;  // in the order of kGetters
	};
	// The PMReal getter's text comes from std::to_string of a double, so the expectations are
	// built the same way: 7 reads as std::to_string(7.0), not "7".
	const std::string real7 = std::to_string(7.0), real300 = std::to_string(300.0);
	// Conversions go one way only. int16 7 also reads as Int32 and PMReal. int32 300 and -32768
	// fit in 16 bits and read as Int16, but 32768 (one above 32767) gives "-". A numeric string, a
	// boolean, an integral real and an int64 each read only through their own getter. An object
	// reads through none of these getters.
	const std::vector<Case> cases = {
		{"empty", ScriptData(), ScriptData::s_empty, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
		{"boolean", make([](ScriptData& d) { d.SetBoolean(kTrue); }), ScriptData::s_boolean, {"1", "-", "-", "-", "-", "-", "-", "-", "-"}},
		{"numeric string", make([](ScriptData& d) { d.SetPMString(PMString("12")); }), ScriptData::s_string, {"-", "-", "-", "-", "12", "-", "-", "-", "-"}},
		{"int16", make([](ScriptData& d) { d.SetInt16(7); }), ScriptData::s_int16, {"-", "7", "7", real7, "-", "-", "-", "-", "-"}},
		{"int32 in 16-bit range", make([](ScriptData& d) { d.SetInt32(300); }), ScriptData::s_int32, {"-", "300", "300", real300, "-", "-", "-", "-", "-"}},
		{"int32 at 16-bit minimum", make([](ScriptData& d) { d.SetInt32(-32768); }), ScriptData::s_int32, {"-", "-32768", "-32768", std::to_string(-32768.0), "-", "-", "-", "-", "-"}},
		{"int32 above 16-bit range", make([](ScriptData& d) { d.SetInt32(32768); }), ScriptData::s_int32, {"-", "-", "32768", std::to_string(32768.0), "-", "-", "-", "-", "-"}},
		{"real", make([](ScriptData& d) { d.SetPMReal(2.5); }), ScriptData::s_real, {"-", "-", "-", std::to_string(2.5), "-", "-", "-", "-", "-"}},
		{"integral real", make([](ScriptData& d) { d.SetPMReal(3.0); }), ScriptData::s_real, {"-", "-", "-", std::to_string(3.0), "-", "-", "-", "-", "-"}},
		{"file", make([](ScriptData& d) { d.SetFile(PMString("/a/b")); }), ScriptData::s_file, {"-", "-", "-", "-", "-", "/a/b", "-", "-", "-"}},
		{"enumeration", make([](ScriptData& d) { d.SetEnumeration(ScriptID('none')); }), ScriptData::s_enumeration, {"-", "-", "-", "-", "-", "-", std::to_string('none'), "-", "-"}},
		{"object", ScriptData(script.get()), ScriptData::s_object, {"-", "-", "-", "-", "-", "-", "-", "-", "-"}},
		{"list", make([](ScriptData& d) { d.SetList(ScriptListData(3)); }), ScriptData::s_list, {"-", "-", "-", "-", "-", "-", "-", "list of 3", "-"}},
		{"int64", make([](ScriptData& d) { d.SetInt64(7); }), ScriptData::s_int64, {"-", "-", "-", "-", "-", "-", "-", "-", "7"}},
	};
	for (const Case& c : cases) {
		// The streamed kind and getter name identify which cell of the table failed.
		EXPECT_EQ(c.value.GetType(), c.type) << c.kind;
		for (size_t g = 0; g < kGetters.size(); ++g)
			EXPECT_EQ(kGetters[g].second(c.value), c.reads[g]) << c.kind << " read as " << kGetters[g].first;
	}
}

// Counts traced: the InterfacePtr gives 1. Each ScriptData holding the object adds one: value
// makes 2 and copy makes 3. The move keeps 3 and leaves copy empty. Reassigning moved drops script
// to 2 and lifts other to 2. QueryObject adds one until queried goes. The two list elements add 2,
// giving 4. Replacing the list with a number and clearing value bring the count back to 1.
TEST_F(ScriptDataTest, ObjectValueHoldsOneReference)
{
	InterfacePtr<IScript> script(NewScript());
	InterfacePtr<IScript> other(NewScript());
	ASSERT_EQ(Refs(script), 1);
	{
		ScriptData value(script.get());
		EXPECT_EQ(Refs(script), 2);
		ScriptData copy(value);
		EXPECT_EQ(Refs(script), 3);
		ScriptData moved(std::move(copy));
		EXPECT_EQ(Refs(script), 3);
		EXPECT_EQ(copy.GetType(), ScriptData::s_empty);
		moved = ScriptData(other.get());
		EXPECT_EQ(Refs(script), 2);
		EXPECT_EQ(Refs(other), 2);
		const ScriptData& alias = value;
		// Self-assignment through a reference must neither release nor double the held reference.
		value = alias;
		EXPECT_EQ(Refs(script), 2);
		{
			InterfacePtr<IScript> queried(value.QueryObject());
			EXPECT_EQ(queried.get(), script.get());
			EXPECT_EQ(Refs(script), 3);
		}
		ScriptData list;
		list.SetList({value, value});
		EXPECT_EQ(Refs(script), 4);
		list.SetInt32(1);
		EXPECT_EQ(Refs(script), 2);
		value.Clear();
		EXPECT_EQ(Refs(script), 1);
		// Once cleared, the value is empty and has no object to give back.
		EXPECT_EQ(value.QueryObject(), nil);
	}
	// When the block ends, moved gives back its reference to other.
	EXPECT_EQ(Refs(script), 1);
	EXPECT_EQ(Refs(other), 1);
}

TEST_F(ScriptDataTest, NilObjectGivesTheEmptyValue)
{
	// A nil object makes an empty value, not an object value that holds nil.
	ScriptData value(static_cast<IScript*>(nil));
	EXPECT_EQ(value.GetType(), ScriptData::s_empty);
	value.SetInt16(3);
	// SetObject(nil) also empties a value that held something else.
	value.SetObject(nil);
	EXPECT_EQ(value.GetType(), ScriptData::s_empty);
}

// The kind is compared as well as the content: int16 7 differs from int32 7, and the string "a"
// differs from the file "a". Objects are equal only when they are the same IScript. Lists are
// compared element by element, so a shorter list differs.
TEST_F(ScriptDataTest, EqualityComparesKindAndContent)
{
	InterfacePtr<IScript> a(NewScript()), b(NewScript());
	auto i16 = [](int16 v) { ScriptData d; d.SetInt16(v); return d; };
	auto i32 = [](int32 v) { ScriptData d; d.SetInt32(v); return d; };
	auto str = [](const char* v) { ScriptData d; d.SetPMString(PMString(v)); return d; };
	auto file = [](const char* v) { ScriptData d; d.SetFile(PMString(v)); return d; };
	auto list = [](ScriptListData v) { ScriptData d; d.SetList(v); return d; };
	EXPECT_EQ(i16(7), i16(7));
	EXPECT_NE(i16(7), i32(7));
	EXPECT_NE(i32(7), i32(8));
	EXPECT_EQ(str("a"), str("a"));
	EXPECT_NE(str("a"), file("a"));
	EXPECT_EQ(ScriptData(a.get()), ScriptData(a.get()));
	EXPECT_NE(ScriptData(a.get()), ScriptData(b.get()));
	EXPECT_EQ(list({i32(1), str("x")}), list({i32(1), str("x")}));
	EXPECT_NE(list({i32(1), str("x")}), list({i32(1)}));
	EXPECT_EQ(ScriptData(), ScriptData());
}

}  // namespace
