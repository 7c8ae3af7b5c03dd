// The requests of parvohost as its request lines write them (the syntax is described in
// parvohost.md). Names are resolved to script IDs when a line is parsed, against the
// scripting elements that the resource definitions declare; objects are reached when it runs.
#pragma once

#include <string>
#include <vector>

#include "RequestContext.h"
#include "ScriptData.h"
#include "ScriptID.h"

namespace program {

// One step of a path below the workspace: a property whose value is an object, an element of a
// collection, or (the last step of count and call) a collection or a method.
struct PathStep {
	enum class Kind { kProperty, kElement, kCollection, kMethod };
	Kind kind;
	ScriptID id;       // the property, the element type or the method
	int32 index = 0;   // kElement
	std::string text;  // as written, for messages
};

struct Path {
	std::vector<PathStep> steps;
};

// A value as written: a constant, an object named by its path (reached when the request runs),
// or a list of values.
struct ValueExpr {
	enum class Kind { kConstant, kObject, kList };
	Kind kind = Kind::kConstant;
	ScriptData constant;
	Path path;
	std::vector<ValueExpr> elements;
};

struct Request {
	enum class Verb { kGet, kSet, kCount, kCall, kVersion, kLocaleIndependent, kLanguage };
	Verb verb = Verb::kGet;
	Path path;
	ValueExpr value;                        // kSet
	ScriptVersion version = 0;              // kVersion
	bool localeIndependent = true;          // kLocaleIndependent
	std::string language;                   // kLanguage
	std::string text;                       // the line without its comment and outer blanks
};

enum class ParseResult { kBlank, kRequest, kMalformed };

// Parses one line. kMalformed gives the reason in error; kBlank is a line with nothing but blanks
// or a comment.
ParseResult ParseRequestLine(const std::string& line, Request& request, std::string& error);

}  // namespace program
