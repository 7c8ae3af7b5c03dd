// The host's string services: the translation table with the current user-interface language
// (PMString::Translate), and the plug-ins' error-string tables (CErrorStringService).
#pragma once

#include <string>

#include "PMTypes.h"

namespace host {

void SetLanguage(const std::string& language);  // e.g. "en", "de"
const std::string& GetLanguage();
void AddTranslation(const std::string& language, const std::string& key, const std::string& text);
// The translation of key in the current language, or key itself.
std::string Translate(const std::string& key);
void ClearTranslations();

void AddErrorString(PluginID plugin, uint32 tableID, ErrorCode code, const std::string& text);
// nullptr when the table holds no text for code.
const std::string* FindErrorString(PluginID plugin, uint32 tableID, ErrorCode code);
void ClearErrorStrings();

}  // namespace host
