// ScriptingModel: what the resource definitions declare about scripting (object types,
// properties, enumerations, and which provider serves what for which scripting versions). The
// dispatcher routes requests by it. A plain value: the loader changes a copy and commits it whole.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "RequestContext.h"
#include "ScriptID.h"

namespace host {

struct ObjectTypeInfo { ScriptID type; std::string name, pluralName; ClassID bossClass; ScriptID baseType; };
struct PropertyInfo { ScriptID id; std::string name; ScriptID valueType; };
struct EnumTypeInfo { ScriptID type; std::string name; };
struct EnumeratorInfo { ScriptID enumerator; std::string name; ScriptID enumType; };

enum Access { kAccessReadOnly = 1, kAccessWriteOnly = 2, kAccessReadWrite = 3 };
struct PropertyRoute { ClassID providerBoss; Access access; };

class ScriptingModel {
public:
	static ScriptingModel& Get();
	void Clear();

	// Each Add answers false, changing nothing, when the declaration contradicts an earlier one
	// (the same ID or script-visible name declared differently, or a provider entry whose
	// versions overlap another's for the same element). Repeating a declaration is harmless.
	bool AddObjectType(const ObjectTypeInfo& info);
	bool AddProperty(const PropertyInfo& info);
	bool AddEnumType(const EnumTypeInfo& info);
	bool AddEnumerator(const EnumeratorInfo& info);
	// A provider entry: its boss, the scripting versions it serves (inclusive), and what it serves.
	bool AddProviderObject(ClassID providerBoss, ScriptVersion from, ScriptVersion to, ScriptID objectType);
	bool AddProviderCollection(ClassID providerBoss, ScriptVersion from, ScriptVersion to, ScriptID parentType, ScriptID elementType);
	bool AddProviderProperty(ClassID providerBoss, ScriptVersion from, ScriptVersion to, ScriptID objectType, ScriptID property, Access access);

	const ObjectTypeInfo* FindObjectType(ScriptID type) const;
	const ObjectTypeInfo* FindObjectTypeByName(const std::string& name) const;  // singular or plural
	const ObjectTypeInfo* FindObjectTypeOfClass(ClassID bossClass) const;
	const PropertyInfo* FindProperty(ScriptID id) const;
	const PropertyInfo* FindPropertyByName(const std::string& name) const;
	const EnumTypeInfo* FindEnumType(ScriptID type) const;
	const EnumeratorInfo* FindEnumerator(ScriptID enumerator) const;
	const EnumeratorInfo* FindEnumeratorByName(const std::string& name) const;
	// Walks the base-type links; a type is a kind of itself.
	bool IsKindOf(ScriptID type, ScriptID baseType) const;

	// Routes look at the object type and then its base types, for the entry whose versions hold
	// version.
	std::optional<PropertyRoute> RouteProperty(ScriptID objectType, ScriptID property, ScriptVersion version) const;
	std::optional<ClassID> RouteCollection(ScriptID parentType, ScriptID elementType, ScriptVersion version) const;
	std::optional<ClassID> RouteObject(ScriptID objectType, ScriptVersion version) const;  // methods
	// The element types of the collections declared under parentType and its bases.
	std::vector<ScriptID> ElementTypesOf(ScriptID parentType) const;
	// Every provider boss declared, in the order of declaration.
	std::vector<ClassID> ProviderBosses() const;

	struct ProviderEntry {
		enum class Kind { kObject, kCollection, kProperty };
		Kind kind;
		ScriptID type;   // the object type, or the collection's parent type
		ScriptID other;  // the property, or the collection's element type
		ClassID providerBoss;
		ScriptVersion from, to;
		Access access;
	};
	// Everything declared, in the order of declaration.
	const std::vector<ObjectTypeInfo>& GetObjectTypes() const { return fObjectTypes; }
	const std::vector<PropertyInfo>& GetProperties() const { return fProperties; }
	const std::vector<EnumTypeInfo>& GetEnumTypes() const { return fEnumTypes; }
	const std::vector<EnumeratorInfo>& GetEnumerators() const { return fEnumerators; }
	const std::vector<ProviderEntry>& GetProviderEntries() const { return fEntries; }

private:
	bool AddProviderEntry(const ProviderEntry& entry);
	const ProviderEntry* FindEntry(ProviderEntry::Kind kind, ScriptID type, ScriptID other, ScriptVersion version) const;
	// objectType, then its bases, as far as they are declared.
	std::vector<ScriptID> TypeAndBases(ScriptID objectType) const;

	std::vector<ObjectTypeInfo> fObjectTypes;
	std::vector<PropertyInfo> fProperties;
	std::vector<EnumTypeInfo> fEnumTypes;
	std::vector<EnumeratorInfo> fEnumerators;
	std::vector<ProviderEntry> fEntries;
};

}  // namespace host
