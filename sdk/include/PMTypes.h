// Basic types of the host SDK: fixed-width integers, the 16-bit boolean, IDs and error codes.
#pragma once

#include <cstddef>
#include <cstdint>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;

// The host answers yes-or-no questions with 16-bit booleans.
using bool16 = int16;
constexpr bool16 kTrue = 1;
constexpr bool16 kFalse = 0;

#define nil nullptr

using PMIID = uint32;             // interface ID
using ClassID = uint32;           // boss class ID
using ImplementationID = uint32;  // implementation ID
using PluginID = uint32;          // plug-in ID

constexpr ClassID kInvalidClass = 0;

// Every request entry answers a 32-bit error code: 0 success, 1 general failure, otherwise a
// specific code (HostErrorCodes.h).
using ErrorCode = int32;
constexpr ErrorCode kSuccess = 0;
constexpr ErrorCode kFailure = 1;
