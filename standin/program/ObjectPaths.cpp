// Finding the paths of a workspace's objects for parvohost's answers.
#include "ObjectPaths.h"

#include <cstdio>

#include "HostObjects.h"
#include "ScriptingModel.h"
#include "ValueText.h"
#include "companion/Companion.h"

namespace program {

namespace {

// A collection step as a path writes it: "paragraph rules" and 2 give paragraphRules[2].
std::string ElementStep(ClassID bossClass, size_t index)
{
	// A class with no object type in the model is written in hex: class 0x1A2B at index 3 gives
	// "0x1A2B[3]".
	const host::ObjectTypeInfo* info = host::ScriptingModel::Get().FindObjectTypeOfClass(bossClass);
	if (info != nil)
		return CollectionName(*info) + "[" + std::to_string(index) + "]";
	char code[16];
	std::snprintf(code, sizeof code, "0x%X", static_cast<unsigned>(bossClass));
	// The parentheses build a std::string first; code + "[" would add two character arrays.
	return code + ("[" + std::to_string(index) + "]");
}

ClassID ClassOf(const UIDRef& ref)
{
	const host::Boss* boss = host::FindBoss(ref);
	return boss != nil ? boss->GetClass() : kInvalidClass;
}

}  // namespace

std::string ObjectPaths::Of(const UIDRef& ref)
{
	// Another database's objects get no path, even if their UIDs match.
	if (ref.GetDataBase() != fWorkspace.document.GetDataBase())
		return std::string();
	if (ref == fWorkspace.document)
		return "document";
	// Host elements are tried before styles, and styles before rules; each map is filled only when
	// first reached.
	const Places& own = HostPlaces();
	const auto hostElement = own.find(ref.GetUID().Get());
	if (hostElement != own.end())
		return "document." + ElementStep(ClassOf(ref), hostElement->second);
	const Places& styles = StylePlaces();
	const auto style = styles.find(ref.GetUID().Get());
	if (style != styles.end())
		return "document." + ElementStep(ClassOf(ref), style->second);
	const host::Boss* boss = host::FindBoss(ref);
	// Only an object whose parent is a style is taken as a rule; any other has no path.
	if (boss == nil || styles.count(boss->GetParent().GetUID().Get()) == 0)
		return std::string();
	// A rule: its style's path, then its place among the style's rules of its kind.
	const Places& rules = RulePlaces(boss->GetParent());
	const auto rule = rules.find(ref.GetUID().Get());
	// The parent's path comes from Of again, as "document.copyfitStyles[1]", and the rule's step
	// follows it.
	return rule != rules.end() ? Of(boss->GetParent()) + "." + ElementStep(ClassOf(ref), rule->second) : std::string();
}

const ObjectPaths::Places& ObjectPaths::HostPlaces()
{
	if (!fHostFound) {
		// Texts and swatches share one map, each keeping its index in its own list; emplace keeps
		// the first place of a repeated UID.
		for (const std::vector<UIDRef>* elements : {&fWorkspace.texts, &fWorkspace.swatches}) {
			for (size_t i = 0; i < elements->size(); ++i)
				fHostPlaces.emplace((*elements)[i].GetUID().Get(), i);
		}
		fHostFound = true;
	}
	return fHostPlaces;
}

const ObjectPaths::Places& ObjectPaths::StylePlaces()
{
	if (!fStylesFound) {
		const std::vector<UID> styles = companion::GetStyles(fWorkspace.document);
		for (size_t i = 0; i < styles.size(); ++i)
			fStylePlaces.emplace(styles[i].Get(), i);
		fStylesFound = true;
	}
	return fStylePlaces;
}

const ObjectPaths::Places& ObjectPaths::RulePlaces(const UIDRef& style)
{
	// Cached per style UID, so each style's rules are counted once.
	const auto found = fRulePlaces.find(style.GetUID().Get());
	if (found != fRulePlaces.end())
		return found->second;
	Places& rules = fRulePlaces[style.GetUID().Get()];
	std::unordered_map<ClassID, size_t> sameKind;
	for (UID uid : companion::GetRules(style)) {
		if (uid != kInvalidUID)
			rules.emplace(uid.Get(), sameKind[ClassOf(UIDRef(style.GetDataBase(), uid))]++);
	}
	return rules;
}

}  // namespace program
