// The scripting model: declarations kept in the order they came, looked up by ID or name, and the
// provider entries that route requests.
#include "ScriptingModel.h"

#include <algorithm>

namespace host {

namespace {

// This is a linear search that answers the first match in declaration order, or nil. The pointer
// is into the vector, so a later push_back can invalidate it.
template <class Info, class Match>
const Info* FindIn(const std::vector<Info>& infos, Match match)
{
	auto found = std::find_if(infos.begin(), infos.end(), match);
	return found == infos.end() ? nil : &*found;
}

// Any of the four pairings counts, so a type's plural name cannot reuse another type's singular
// name, and the reverse holds too.
bool NamesOverlap(const ObjectTypeInfo& a, const ObjectTypeInfo& b)
{
	return a.name == b.name || a.name == b.pluralName || a.pluralName == b.name || a.pluralName == b.pluralName;
}

}  // namespace

// There is one model per process, built on the first call.
ScriptingModel& ScriptingModel::Get()
{
	static ScriptingModel model;
	return model;
}

// Assigning a fresh default value empties all five lists at once.
void ScriptingModel::Clear()
{
	*this = ScriptingModel();
}

bool ScriptingModel::AddObjectType(const ObjectTypeInfo& info)
{
	// A repeated ID is accepted only when every field matches the earlier declaration; nothing is
	// added in either case.
	if (const ObjectTypeInfo* earlier = FindObjectType(info.type)) {
		return earlier->name == info.name && earlier->pluralName == info.pluralName
			&& earlier->bossClass == info.bossClass && earlier->baseType == info.baseType;
	}
	for (const ObjectTypeInfo& other : fObjectTypes) {
		if (NamesOverlap(other, info))
			return false;
		// A boss class may back only one type. kInvalidClass is exempt, so any number of types can
		// have no class.
		if (info.bossClass != kInvalidClass && other.bossClass == info.bossClass)
			return false;
	}
	// A type may not become a base of itself.
	if (info.baseType != kInvalidScriptID && IsKindOf(info.baseType, info.type))
		return false;
	// The cycle test has passed by now. For example, with A declared on base B, declaring B on
	// base A is refused, because A's chain A, B already holds B.
	fObjectTypes.push_back(info);
	return true;
}

bool ScriptingModel::AddProperty(const PropertyInfo& info)
{
	// A repeated property ID must keep its name and value type, or it is refused.
	if (const PropertyInfo* earlier = FindProperty(info.id))
		return earlier->name == info.name && earlier->valueType == info.valueType;
	// A new ID may not take a name that another property already uses.
	if (FindPropertyByName(info.name) != nil)
		return false;
	fProperties.push_back(info);
	return true;
}

bool ScriptingModel::AddEnumType(const EnumTypeInfo& info)
{
	if (const EnumTypeInfo* earlier = FindEnumType(info.type))
		return earlier->name == info.name;
	// Enumeration names are unique across enum types, just as IDs are.
	if (FindIn(fEnumTypes, [&](const EnumTypeInfo& other) { return other.name == info.name; }) != nil)
		return false;
	fEnumTypes.push_back(info);
	return true;
}

bool ScriptingModel::AddEnumerator(const EnumeratorInfo& info)
{
	if (const EnumeratorInfo* earlier = FindEnumerator(info.enumerator))
		return earlier->name == info.name && earlier->enumType == info.enumType;
	if (FindEnumeratorByName(info.name) != nil)
		return false;
	fEnumerators.push_back(info);
	return true;
}

bool ScriptingModel::AddProviderObject(ClassID providerBoss, ScriptVersion from, ScriptVersion to, ScriptID objectType)
{
	// Object entries have no second part (kInvalidScriptID), and object and collection entries are
	// always read-write.
	return AddProviderEntry({ProviderEntry::Kind::kObject, objectType, kInvalidScriptID, providerBoss, from, to, kAccessReadWrite});
}

bool ScriptingModel::AddProviderCollection(ClassID providerBoss, ScriptVersion from, ScriptVersion to, ScriptID parentType, ScriptID elementType)
{
	return AddProviderEntry({ProviderEntry::Kind::kCollection, parentType, elementType, providerBoss, from, to, kAccessReadWrite});
}

bool ScriptingModel::AddProviderProperty(ClassID providerBoss, ScriptVersion from, ScriptVersion to, ScriptID objectType, ScriptID property, Access access)
{
	return AddProviderEntry({ProviderEntry::Kind::kProperty, objectType, property, providerBoss, from, to, access});
}

bool ScriptingModel::AddProviderEntry(const ProviderEntry& entry)
{
	// An inverted range such as 50 to 40 is refused outright.
	if (entry.from > entry.to)
		return false;
	for (const ProviderEntry& other : fEntries) {
		if (other.kind != entry.kind || other.type != entry.type || other.other != entry.other)
			continue;
		// Version bounds are inclusive, so ranges 30–49 and 50–59 coexist, while 30–50 and 50–59
		// overlap.
		if (other.to < entry.from || entry.to < other.from)
			continue;
		// The first overlapping entry decides the result: the declaration is accepted only as an
		// exact repeat of it, and nothing is pushed.
		return other.providerBoss == entry.providerBoss && other.from == entry.from && other.to == entry.to
			&& other.access == entry.access;
	}
	fEntries.push_back(entry);
	return true;
}

const ObjectTypeInfo* ScriptingModel::FindObjectType(ScriptID type) const
{
	return FindIn(fObjectTypes, [&](const ObjectTypeInfo& info) { return info.type == type; });
}

const ObjectTypeInfo* ScriptingModel::FindObjectTypeByName(const std::string& name) const
{
	return FindIn(fObjectTypes, [&](const ObjectTypeInfo& info) { return info.name == name || info.pluralName == name; });
}

const ObjectTypeInfo* ScriptingModel::FindObjectTypeOfClass(ClassID bossClass) const
{
	// Without this guard, a lookup for kInvalidClass would match the first type declared with no
	// class.
	if (bossClass == kInvalidClass)
		return nil;
	return FindIn(fObjectTypes, [&](const ObjectTypeInfo& info) { return info.bossClass == bossClass; });
}

const PropertyInfo* ScriptingModel::FindProperty(ScriptID id) const
{
	return FindIn(fProperties, [&](const PropertyInfo& info) { return info.id == id; });
}

const PropertyInfo* ScriptingModel::FindPropertyByName(const std::string& name) const
{
	return FindIn(fProperties, [&](const PropertyInfo& info) { return info.name == name; });
}

const EnumTypeInfo* ScriptingModel::FindEnumType(ScriptID type) const
{
	return FindIn(fEnumTypes, [&](const EnumTypeInfo& info) { return info.type == type; });
}

const EnumeratorInfo* ScriptingModel::FindEnumerator(ScriptID enumerator) const
{
	return FindIn(fEnumerators, [&](const EnumeratorInfo& info) { return info.enumerator == enumerator; });
}

const EnumeratorInfo* ScriptingModel::FindEnumeratorByName(const std::string& name) const
{
	return FindIn(fEnumerators, [&](const EnumeratorInfo& info) { return info.name == name; });
}

bool ScriptingModel::IsKindOf(ScriptID type, ScriptID baseType) const
{
	// The chain starts with type itself, so IsKindOf(t, t) is true even for an undeclared t.
	const std::vector<ScriptID> chain = TypeAndBases(type);
	return std::find(chain.begin(), chain.end(), baseType) != chain.end();
}

std::vector<ScriptID> ScriptingModel::TypeAndBases(ScriptID objectType) const
{
	std::vector<ScriptID> chain{objectType};
	// AddObjectType refuses cycles; the bound only keeps a walk finite whatever the data.
	while (chain.size() <= fObjectTypes.size()) {
		const ObjectTypeInfo* info = FindObjectType(chain.back());
		if (info == nil || info->baseType == kInvalidScriptID)
			break;
		chain.push_back(info->baseType);
	}
	return chain;
}

const ScriptingModel::ProviderEntry* ScriptingModel::FindEntry(ProviderEntry::Kind kind, ScriptID type, ScriptID other, ScriptVersion version) const
{
	// Candidates are tried from the type itself outward, so an entry on the type wins over one on
	// its base. Within one candidate, the first declared entry whose range holds version is used.
	for (ScriptID candidate : TypeAndBases(type)) {
		const ProviderEntry* entry = FindIn(fEntries, [&](const ProviderEntry& e) {
			return e.kind == kind && e.type == candidate && e.other == other && e.from <= version && version <= e.to;
		});
		if (entry != nil)
			return entry;
	}
	return nil;
}

std::optional<PropertyRoute> ScriptingModel::RouteProperty(ScriptID objectType, ScriptID property, ScriptVersion version) const
{
	const ProviderEntry* entry = FindEntry(ProviderEntry::Kind::kProperty, objectType, property, version);
	if (entry == nil)
		return std::nullopt;
	// The route carries the entry's access; refusing a get or a put because of that access is left
	// to the caller.
	return PropertyRoute{entry->providerBoss, entry->access};
}

std::optional<ClassID> ScriptingModel::RouteCollection(ScriptID parentType, ScriptID elementType, ScriptVersion version) const
{
	const ProviderEntry* entry = FindEntry(ProviderEntry::Kind::kCollection, parentType, elementType, version);
	if (entry == nil)
		return std::nullopt;
	return entry->providerBoss;
}

std::optional<ClassID> ScriptingModel::RouteObject(ScriptID objectType, ScriptVersion version) const
{
	// Object entries are stored with kInvalidScriptID as their other part, so the lookup must
	// match that value.
	const ProviderEntry* entry = FindEntry(ProviderEntry::Kind::kObject, objectType, kInvalidScriptID, version);
	if (entry == nil)
		return std::nullopt;
	return entry->providerBoss;
}

std::vector<ScriptID> ScriptingModel::ElementTypesOf(ScriptID parentType) const
{
	std::vector<ScriptID> elements;
	for (ScriptID candidate : TypeAndBases(parentType)) {
		for (const ProviderEntry& entry : fEntries) {
			if (entry.kind != ProviderEntry::Kind::kCollection || entry.type != candidate)
				continue;
			// Versions are ignored here, so an element type that is served in several ranges, or
			// by both the type and a base, is listed once, at its first position.
			if (std::find(elements.begin(), elements.end(), entry.other) == elements.end())
				elements.push_back(entry.other);
		}
	}
	return elements;
}

std::vector<ClassID> ScriptingModel::ProviderBosses() const
{
	std::vector<ClassID> bosses;
	// Each boss is listed once, in the order of its first entry.
	for (const ProviderEntry& entry : fEntries) {
		if (std::find(bosses.begin(), bosses.end(), entry.providerBoss) == bosses.end())
			bosses.push_back(entry.providerBoss);
	}
	return bosses;
}

}  // namespace host
