// Whether this build runs under the sanitizers (AddressSanitizer, with its leak checker, and
// UndefinedBehaviorSanitizer): PARVO_SANITIZERS is 1 there, 0 elsewhere.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARVO_SANITIZERS 1
#endif
#endif
#ifndef PARVO_SANITIZERS
#define PARVO_SANITIZERS 0
#endif
