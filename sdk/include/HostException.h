// HostException: what the host throws when one of its calls cannot complete.
#pragma once

#include <exception>

#include "PMTypes.h"

class HostException : public std::exception {
public:
	explicit HostException(ErrorCode code) : fCode(code) {}
	ErrorCode GetErrorCode() const { return fCode; }
	const char* what() const noexcept override { return "host exception"; }

private:
	ErrorCode fCode;
};
