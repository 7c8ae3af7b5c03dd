// The resource loader: it interprets the parsed resources against a copy of the scripting model
// and staged class and error-text tables, and commits them only when the whole file is sound.
#include "ResourceLoader.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "ResourceFile.h"
#include "ScriptingModel.h"
#include "host/Session.h"
#include "host/Strings.h"

namespace host {

namespace {

// Carries "line N: message" like the parser's errors; thrown anywhere in interpretation, it
// abandons the staged copies, so nothing is committed.
struct LoadError : std::runtime_error {
	LoadError(int line, const std::string& message)
		: std::runtime_error("line " + std::to_string(line) + ": " + message) {}
};

// A four-character code as scripters write it, other numbers in hex.
std::string IDText(uint32 id)
{
	std::string code = "'";
	// Bytes from the highest down, the order in which the tokeniser packs a code: 0x41424344 gives
	// 'ABCD'.
	for (int shift = 24; shift >= 0; shift -= 8) {
		const char c = static_cast<char>((id >> shift) & 0xFF);
		// One unprintable byte turns the whole value into hex, so 0x1 gives "0x1"; a space counts
		// as printable.
		if (std::isprint(static_cast<unsigned char>(c)) == 0) {
			char hex[16];
			std::snprintf(hex, sizeof hex, "0x%X", id);
			return hex;
		}
		code += c;
	}
	return code + "'";
}

class ResourceInterpreter {
public:
	// fModel is held by value, so it is a copy of the global model; declarations go into the copy,
	// and the global model changes only in Commit.
	explicit ResourceInterpreter(PluginID plugin) : fPlugin(plugin), fModel(ScriptingModel::Get()) {}

	void Interpret(const std::vector<Resource>& resources)
	{
		for (const Resource& resource : resources) {
			// The body is checked before the kind, so a resource of an unknown kind with a
			// malformed body reports its body.
			const std::vector<ResourceItem>& entries = Body(resource);
			if (resource.kind == "ClassDescriptionTable")
				ClassTable(entries);
			else if (resource.kind == "ErrorStringTable")
				ErrorTable(resource.id, entries);
			else if (resource.kind == "ScriptElementTable")
				ElementTable(entries);
			else
				throw LoadError(resource.line, "unknown kind of resource '" + resource.kind + "'");
		}
		// Run only once every resource is read, so an ID used before the resource that declares it
		// still resolves.
		CheckReferences();
	}

	void Commit() const
	{
		// Called only after Interpret returned without throwing. Classes go to the session, then
		// error texts to the plug-in's table, and last the copied model replaces the global one in
		// one assignment.
		for (const auto& staged : fClasses)
			Session::Get().AddClass(staged.second);
		for (const auto& staged : fErrorTexts)
			AddErrorString(fPlugin, staged.first.first, staged.first.second, staged.second);
		ScriptingModel::Get() = fModel;
	}

private:
	// One use of an ID, kept with its line so CheckReferences can report it once all declarations
	// are in.
	struct Reference {
		enum class Kind { kObjectType, kProperty, kClass };
		Kind kind;
		uint32 id;
		int line;
	};

	static const std::vector<ResourceItem>& Body(const Resource& resource)
	{
		// The resource's braces must hold exactly one bare list, as in resource Kind (id) { { ...
		// } };.
		if (resource.items.size() != 1 || resource.items[0].kind != ResourceItem::Kind::kList)
			throw LoadError(resource.line, "a resource holds exactly one list");
		return resource.items[0].items;
	}

	static void ExpectFields(const ResourceItem& record, size_t count)
	{
		if (record.items.size() != count) {
			throw LoadError(record.line, record.text + " needs " + std::to_string(count) + " fields but has "
				+ std::to_string(record.items.size()));
		}
	}

	static void ExpectRecord(const ResourceItem& item)
	{
		if (item.kind != ResourceItem::Kind::kRecord)
			throw LoadError(item.line, "expected a record such as Name { ... }");
	}

	static uint32 Number(const ResourceItem& item)
	{
		if (item.kind != ResourceItem::Kind::kNumber)
			throw LoadError(item.line, "expected a number");
		return item.number;
	}

	static const std::string& String(const ResourceItem& item)
	{
		if (item.kind != ResourceItem::Kind::kString)
			throw LoadError(item.line, "expected a string");
		return item.text;
	}

	static const std::vector<ResourceItem>& List(const ResourceItem& item)
	{
		if (item.kind != ResourceItem::Kind::kList)
			throw LoadError(item.line, "expected a list { ... }");
		return item.items;
	}

	static void Contradiction(const ResourceItem& item, const std::string& what)
	{
		throw LoadError(item.line, what + " contradicts an earlier declaration");
	}

	void ClassTable(const std::vector<ResourceItem>& entries)
	{
		for (const ResourceItem& entry : entries) {
			ExpectRecord(entry);
			if (entry.text != "Class")
				throw LoadError(entry.line, "unknown record '" + entry.text + "' in a class table");
			// A Class record reads Class { id, parent, { interface, implementation, ... } }.
			ExpectFields(entry, 3);
			ClassDescription description;
			description.id = Number(entry.items[0]);
			description.parent = Number(entry.items[1]);
			const std::vector<ResourceItem>& pairs = List(entry.items[2]);
			// An odd count would leave an interface without an implementation; { a, b, c } is
			// refused at the list's line.
			if (pairs.size() % 2 != 0)
				throw LoadError(entry.items[2].line, "interfaces come in pairs of interface and implementation");
			for (size_t i = 0; i < pairs.size(); i += 2)
				description.interfaces.emplace_back(Number(pairs[i]), Number(pairs[i + 1]));
			StageClass(entry, description);
		}
	}

	void StageClass(const ResourceItem& entry, const ClassDescription& description)
	{
		// Two declarations agree only when the parent and the whole interface list match, order of
		// the pairs included.
		auto same = [&](const ClassDescription& earlier) {
			return earlier.parent == description.parent && earlier.interfaces == description.interfaces;
		};
		auto staged = fClasses.find(description.id);
		// A class repeated in the same load is accepted if identical and then ignored.
		if (staged != fClasses.end()) {
			if (!same(staged->second))
				Contradiction(entry, "class " + IDText(description.id));
			return;
		}
		// A class the session already knows must agree as well; an agreeing one is still staged
		// and handed to AddClass again in Commit.
		const ClassDescription* existing = Session::Get().FindClass(description.id);
		if (existing != nil && !same(*existing))
			Contradiction(entry, "class " + IDText(description.id));
		fClasses.emplace(description.id, description);
	}

	void ErrorTable(uint32 tableID, const std::vector<ResourceItem>& entries)
	{
		// Pairs of code and text; entries.back() is read only for an odd count, which is never
		// zero.
		if (entries.size() % 2 != 0)
			throw LoadError(entries.back().line, "error codes come in pairs of code and text");
		for (size_t i = 0; i < entries.size(); i += 2) {
			const ErrorCode code = static_cast<ErrorCode>(Number(entries[i]));
			const std::string& text = String(entries[i + 1]);
			const std::pair<uint32, ErrorCode> key(tableID, code);
			auto staged = fErrorTexts.find(key);
			// A text staged earlier in this load is compared first, otherwise the one already
			// registered for the plug-in; repeating the same text is accepted, a different one is
			// refused.
			const std::string* earlier = staged != fErrorTexts.end() ? &staged->second : FindErrorString(fPlugin, tableID, code);
			if (earlier != nil && *earlier != text)
				Contradiction(entries[i], "the text of error " + IDText(static_cast<uint32>(code)));
			fErrorTexts[key] = text;
		}
	}

	void ElementTable(const std::vector<ResourceItem>& entries)
	{
		for (const ResourceItem& entry : entries) {
			ExpectRecord(entry);
			if (entry.text == "Object")
				ObjectType(entry);
			else if (entry.text == "Property")
				Property(entry);
			else if (entry.text == "Enum")
				Enumeration(entry);
			else if (entry.text == "Provider")
				Provider(entry);
			else
				throw LoadError(entry.line, "unknown record '" + entry.text + "' in a scripting element table");
		}
	}

	void ObjectType(const ResourceItem& entry)
	{
		// Object records have five fields; the reference to the base type keeps the line of the
		// fifth.
		ExpectFields(entry, 5);
		ObjectTypeInfo info{Number(entry.items[0]), String(entry.items[1]), String(entry.items[2]),
			Number(entry.items[3]), Number(entry.items[4])};
		// The copied model decides whether the declaration agrees with what it holds; a refusal is
		// reported as a contradiction.
		if (!fModel.AddObjectType(info))
			Contradiction(entry, "object type " + IDText(info.type.Get()));
		// The invalid ID means no base type, so nothing is checked for it.
		if (info.baseType != kInvalidScriptID)
			fReferences.push_back({Reference::Kind::kObjectType, info.baseType.Get(), entry.items[4].line});
	}

	void Property(const ResourceItem& entry)
	{
		ExpectFields(entry, 3);
		PropertyInfo info{Number(entry.items[0]), String(entry.items[1]), Number(entry.items[2])};
		if (!fModel.AddProperty(info))
			Contradiction(entry, "property " + IDText(info.id.Get()));
	}

	void Enumeration(const ResourceItem& entry)
	{
		ExpectFields(entry, 3);
		const EnumTypeInfo type{Number(entry.items[0]), String(entry.items[1])};
		// The enumeration itself is added before its enumerators, and each enumerator carries the
		// enumeration's type.
		if (!fModel.AddEnumType(type))
			Contradiction(entry, "enumeration " + IDText(type.type.Get()));
		const std::vector<ResourceItem>& enumerators = List(entry.items[2]);
		if (enumerators.size() % 2 != 0)
			throw LoadError(entry.items[2].line, "enumerators come in pairs of ID and name");
		for (size_t i = 0; i < enumerators.size(); i += 2) {
			const EnumeratorInfo info{Number(enumerators[i]), String(enumerators[i + 1]), type.type};
			if (!fModel.AddEnumerator(info))
				Contradiction(enumerators[i], "enumerator " + IDText(info.enumerator.Get()));
		}
	}

	void Provider(const ResourceItem& entry)
	{
		ExpectFields(entry, 4);
		const ClassID boss = Number(entry.items[0]);
		const ScriptVersion from = static_cast<ScriptVersion>(Number(entry.items[1]));
		const ScriptVersion to = static_cast<ScriptVersion>(Number(entry.items[2]));
		// Equal from and to serve one version; only a reversed range is refused.
		if (from > to)
			throw LoadError(entry.line, "the provider serves no version (from " + std::to_string(from) + " to " + std::to_string(to) + ")");
		// The provider's class may come from a later class table or already be known to the
		// session, so it is only recorded here.
		fReferences.push_back({Reference::Kind::kClass, boss, entry.items[0].line});
		for (const ResourceItem& served : List(entry.items[3])) {
			ExpectRecord(served);
			if (served.text == "Object")
				ServedObject(served, boss, from, to);
			else if (served.text == "Collection")
				ServedCollection(served, boss, from, to);
			else if (served.text == "Property")
				ServedProperty(served, boss, from, to);
			else
				throw LoadError(served.line, "unknown record '" + served.text + "' in a provider");
		}
	}

	void ServedObject(const ResourceItem& served, ClassID boss, ScriptVersion from, ScriptVersion to)
	{
		ExpectFields(served, 1);
		const ScriptID type = Number(served.items[0]);
		ReferToType(type, served);
		if (!fModel.AddProviderObject(boss, from, to, type))
			Contradiction(served, "the provider of object type " + IDText(type.Get()));
	}

	void ServedCollection(const ResourceItem& served, ClassID boss, ScriptVersion from, ScriptVersion to)
	{
		ExpectFields(served, 2);
		const ScriptID parent = Number(served.items[0]);
		const ScriptID element = Number(served.items[1]);
		ReferToType(parent, served);
		ReferToType(element, served);
		if (!fModel.AddProviderCollection(boss, from, to, parent, element))
			Contradiction(served, "the provider of the collection " + IDText(element.Get()) + " of " + IDText(parent.Get()));
	}

	void ServedProperty(const ResourceItem& served, ClassID boss, ScriptVersion from, ScriptVersion to)
	{
		ExpectFields(served, 3);
		const ScriptID type = Number(served.items[0]);
		const ScriptID property = Number(served.items[1]);
		const uint32 access = Number(served.items[2]);
		// Only 1, 2 and 3 pass, and they are checked before the cast to Access below.
		if (access < kAccessReadOnly || access > kAccessReadWrite)
			throw LoadError(served.items[2].line, "access " + std::to_string(access) + " is none of read-only (1), write-only (2), read-write (3)");
		ReferToType(type, served);
		// The property's reference keeps the line of the whole record rather than that of its
		// field.
		fReferences.push_back({Reference::Kind::kProperty, property.Get(), served.line});
		if (!fModel.AddProviderProperty(boss, from, to, type, property, static_cast<Access>(access)))
			Contradiction(served, "the provider of property " + IDText(property.Get()) + " of " + IDText(type.Get()));
	}

	void ReferToType(ScriptID type, const ResourceItem& item)
	{
		fReferences.push_back({Reference::Kind::kObjectType, type.Get(), item.line});
	}

	// Names may be declared after their first use, so they are checked once the file is read.
	void CheckReferences() const
	{
		for (const Reference& reference : fReferences) {
			switch (reference.kind) {
			case Reference::Kind::kObjectType:
				if (fModel.FindObjectType(reference.id) == nil)
					throw LoadError(reference.line, "undeclared object type " + IDText(reference.id));
				break;
			case Reference::Kind::kProperty:
				if (fModel.FindProperty(reference.id) == nil)
					throw LoadError(reference.line, "undeclared property " + IDText(reference.id));
				break;
			case Reference::Kind::kClass:
				// A provider class is found among those staged by this load or those the session
				// already holds.
				if (fClasses.count(reference.id) == 0 && Session::Get().FindClass(reference.id) == nil)
					throw LoadError(reference.line, "undeclared provider class " + IDText(reference.id));
				break;
			}
		}
	}

	PluginID fPlugin;
	ScriptingModel fModel;
	// Staged classes by ID; Commit adds them to the session in ascending ID order.
	std::map<ClassID, ClassDescription> fClasses;
	// Keyed by error table ID and code, so the same code may carry different texts in different
	// tables.
	std::map<std::pair<uint32, ErrorCode>, std::string> fErrorTexts;
	std::vector<Reference> fReferences;
};

bool InterpretResources(const std::vector<Resource>& resources, PluginID plugin, std::string* error)
{
	try {
		// The interpreter lives only inside the try, so when Interpret throws, its copies are
		// dropped and neither the session nor the global model changes.
		ResourceInterpreter interpreter(plugin);
		interpreter.Interpret(resources);
		interpreter.Commit();
		return true;
	} catch (const LoadError& failure) {
		if (error != nil)
			*error = failure.what();
		return false;
	}
}

// The text of the file read last and its resources: a host started again on the same file (the
// tests and the fault sweep start it thousands of times) interprets them again without parsing
// the same text again. Kept for the process's life: after the first start, the blocks of host
// memory that a start leaves do not count it.
struct ParsedFile {
	std::string text;
	std::vector<Resource> resources;
};

}  // namespace

bool LoadResourceText(const std::string& text, PluginID plugin, std::string* error)
{
	// Parses on every call, unlike LoadResourceFile, which reuses the last parse of the same text.
	std::vector<Resource> resources;
	if (!ParseResources(text, resources, error))
		return false;
	return InterpretResources(resources, plugin, error);
}

bool LoadResourceFile(const std::string& path, PluginID plugin, std::string* error)
{
	// Read in binary, so the text compared with the cached one holds the file's bytes unchanged.
	std::ifstream file(path, std::ios::binary);
	if (!file) {
		if (error != nil)
			*error = "cannot read the resource file " + path;
		return false;
	}
	std::ostringstream text;
	text << file.rdbuf();
	const std::string read = text.str();
	// Made once and never freed, so the cache stays for the life of the process.
	static ParsedFile* parsed = new ParsedFile();
	bool parses = true;
	// A text equal to the one read last skips parsing and is interpreted again from the kept
	// resources; the cache changes only when a new text parses, so a failed parse keeps the
	// previous file's resources.
	if (parsed->text != read) {
		std::vector<Resource> resources;
		parses = ParseResources(read, resources, error);
		if (parses)
			*parsed = {read, std::move(resources)};
	}
	// Interpretation runs on every call, even when the cached resources are used, since the
	// plug-in and the global state may differ between calls.
	if (parses && InterpretResources(parsed->resources, plugin, error))
		return true;
	// Parse and load errors both come as "line N: ...", so the final text reads "path: line N:
	// ...".
	if (error != nil)
		*error = path + ": " + *error;
	return false;
}

}  // namespace host
