// Error codes of the host that providers return or meet.
#pragma once

#include "PMTypes.h"

// An invalid value for a property (the code handed to ScriptErrorUtils::SetInvalidValueError).
constexpr ErrorCode kInvalidScriptValueError = 0x770D;
// A put that carries no value for the property (ScriptErrorUtils::SetMissingValueError).
constexpr ErrorCode kMissingScriptValueError = 0x770E;
// A collection index outside the collection.
constexpr ErrorCode kIndexOutOfRangeError = 0x7711;
// A ScriptData getter asked for a kind that the value is not and cannot be read as.
constexpr ErrorCode kScriptDataTypeError = 0x7712;
// A text object without text-attribute access.
constexpr ErrorCode kNoTextAttributeAccessError = 0x7796;
// The host refuses a put of a read-only property, or a get of a write-only one, before any
// provider is called.
constexpr ErrorCode kPropertyReadOnlyError = 0x7720;
constexpr ErrorCode kPropertyWriteOnlyError = 0x7721;
// What each base provider answers for a property it does not serve, so that a caller can tell
// which base a provider delegated to.
constexpr ErrorCode kCScriptProviderNotHandledError = 0x7730;
constexpr ErrorCode kRepresentProviderNotHandledError = 0x7731;
constexpr ErrorCode kPrefsProviderNotHandledError = 0x7732;
// A method, or a collection operation, that no base provider serves.
constexpr ErrorCode kMethodNotHandledError = 0x7733;
constexpr ErrorCode kCollectionNotHandledError = 0x7734;
// A command that was already processed, or a null command.
constexpr ErrorCode kCommandNotProcessableError = 0x7740;
// The scripting model declares no provider for the request (no such property, collection or
// method on the object's type, or none for the request's scripting version).
constexpr ErrorCode kNoProviderError = 0x7750;
