// The host's string services: the translation table and the plug-ins' error-string tables.
#include <map>
#include <tuple>

#include "host/Strings.h"

namespace host {

namespace {

// language starts as "en". translations is keyed by language, then by key. errorStrings is keyed
// by the triple of plug-in, table and code.
struct Tables {
	std::string language = "en";
	std::map<std::string, std::map<std::string, std::string>> translations;  // language -> key -> text
	std::map<std::tuple<PluginID, uint32, ErrorCode>, std::string> errorStrings;
};

Tables& GetTables()
{
	static auto* tables = new Tables();
	return *tables;
}

}  // namespace

void SetLanguage(const std::string& language)
{
	GetTables().language = language;
}

const std::string& GetLanguage()
{
	return GetTables().language;
}

void AddTranslation(const std::string& language, const std::string& key, const std::string& text)
{
	GetTables().translations[language][key] = text;
}

// Answers the key itself when the current language has no table or no entry. With language "fr"
// and no "fr" table, Translate("OK") gives "OK".
std::string Translate(const std::string& key)
{
	const Tables& tables = GetTables();
	auto language = tables.translations.find(tables.language);
	if (language == tables.translations.end())
		return key;
	auto text = language->second.find(key);
	return text == language->second.end() ? key : text->second;
}

// Only the tables are cleared: the current language stays.
void ClearTranslations()
{
	GetTables().translations.clear();
}

void AddErrorString(PluginID plugin, uint32 tableID, ErrorCode code, const std::string& text)
{
	// Adding the same plug-in, table and code again replaces the text.
	GetTables().errorStrings[{plugin, tableID, code}] = text;
}

// The pointer is into the table itself. It stays valid until ClearErrorStrings, and it shows any
// later AddErrorString for the same key.
const std::string* FindErrorString(PluginID plugin, uint32 tableID, ErrorCode code)
{
	const auto& strings = GetTables().errorStrings;
	auto found = strings.find({plugin, tableID, code});
	return found == strings.end() ? nullptr : &found->second;
}

void ClearErrorStrings()
{
	GetTables().errorStrings.clear();
}

}  // namespace host
