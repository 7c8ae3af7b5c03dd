// ObjectPaths: the paths by which parvohost's answers name the workspace's objects
// (document.texts[0], document.copyfitStyles[1].paragraphRules[0]).
#pragma once

#include <string>
#include <unordered_map>

#include "UID.h"
#include "Workspace.h"

namespace program {

// Where the workspace's objects are, found once for an answer and only as far as it needs, so
// that an answer listing many objects takes time in proportion to its length and the workspace's
// size together, not to their product. The companion's objects may change between requests: make
// one for each answer.
class ObjectPaths {
public:
	explicit ObjectPaths(const Workspace& workspace) : fWorkspace(workspace) {}

	// ref's path from the workspace; empty when it is none of the workspace's objects.
	std::string Of(const UIDRef& ref);

private:
	// Objects by their UIDs, with their indexes in their collections.
	using Places = std::unordered_map<uint32, size_t>;

	// The host's own elements, texts and swatches.
	const Places& HostPlaces();
	const Places& StylePlaces();
	// A style's rules, each with its index among the style's rules of its kind.
	const Places& RulePlaces(const UIDRef& style);

	const Workspace& fWorkspace;
	bool fHostFound = false;
	Places fHostPlaces;
	bool fStylesFound = false;
	Places fStylePlaces;
	std::unordered_map<uint32, Places> fRulePlaces;
};

}  // namespace program
