// Reading a workspace file's JSON with the library's event parser into a tree built here: the
// library's own builder looks a key up among all those before it, which makes an object of many
// keys cost the square of its size, and keeps the last of two values under one key.
#include "JsonTree.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace program {

namespace {

class TreeBuilder {
public:
	explicit TreeBuilder(Json& root) : fRoot(root) {}

	bool null() { return Add(nullptr); }
	bool boolean(bool value) { return Add(value); }
	bool number_integer(Json::number_integer_t value) { return Add(value); }
	bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
	bool number_float(Json::number_float_t value, const std::string& text)
	{
		if (!Add(value))
			return false;
		if (text.find_first_of(".eE") == std::string::npos)
			return Refuse(Path(fOpen.size()), "the integer " + text + " is beyond 64 bits (a real takes a fraction or an exponent)");
		return true;
	}
	bool string(std::string& value) { return Add(std::move(value)); }
	// The library's event interface has it; a JSON text holds no binary value.
	bool binary(Json::binary_t& value) { return Add(Json::binary(std::move(value))); }
	bool start_object(size_t) { return Open(Json::object()); }
	bool key(std::string& key)
	{
		if (!fOpen.back().keys.insert(key).second)
			return Refuse(Path(fOpen.size() - 1), "the key \"" + key + "\" is written twice");
		fOpen.back().key = std::move(key);
		return true;
	}
	bool end_object() { return Close(); }
	bool start_array(size_t) { return Open(Json::array()); }
	bool end_array() { return Close(); }
	bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& error)
	{
		fPosition = position;
		fMessage = error.what();
		return false;
	}

	size_t fPosition = 0;  // of the library's error, which fMessage holds
	std::string fMessage;
	std::string fRefusal;  // what Refuse found, with its JSON path

private:
	// An object or a list being read.
	struct OpenValue {
		Json* value = nullptr;
		size_t elements = 0;
		std::string key;  // the key of the member being read
		std::unordered_set<std::string> keys;
	};

	// Puts value where the text has it: the root, the next element of a list, or the member of
	// the key just read (which no other member of its object has).
	bool Add(Json&& value)
	{
		fLast = &fRoot;
		if (fOpen.empty()) {
			fRoot = std::move(value);
			return true;
		}
		OpenValue& open = fOpen.back();
		if (open.value->is_array()) {
			open.value->push_back(std::move(value));
			++open.elements;
			fLast = &open.value->back();
		} else {
			Json::object_t& members = *open.value->get_ptr<Json::object_t*>();
			members.emplace_back(open.key, std::move(value));
			fLast = &members.back().second;
		}
		return true;
	}

	bool Open(Json&& container)
	{
		Add(std::move(container));
		fOpen.emplace_back();
		fOpen.back().value = fLast;
		return true;
	}

	bool Close()
	{
		fOpen.pop_back();
		return true;
	}

	// The path of the value read last in the first `levels` of what is open, as the workspace
	// reader writes it.
	std::string Path(size_t levels) const
	{
		std::string path;
		for (size_t i = 0; i < levels; ++i) {
			if (fOpen[i].value->is_array())
				path += "[" + std::to_string(fOpen[i].elements - 1) + "]";
			else
				path += (path.empty() ? "" : ".") + fOpen[i].key;
		}
		return path.empty() ? "the description" : path;
	}

	bool Refuse(const std::string& where, const std::string& what)
	{
		fRefusal = where + ": " + what;
		return false;
	}

	Json& fRoot;
	Json* fLast = nullptr;
	std::vector<OpenValue> fOpen;
};

// "line L, column C" of the byte at offset in text.
std::string Place(const std::string& text, size_t offset)
{
	offset = std::min(offset, text.size());
	const size_t lineStart = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
	const size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
	const size_t column = std::max<size_t>(1, lineStart == std::string::npos ? offset : offset - lineStart - 1);
	return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool ReadJsonTree(const std::string& text, Json& root, std::string& error)
{
	TreeBuilder builder(root);
	if (Json::sax_parse(text, &builder))
		return true;
	error = !builder.fRefusal.empty() ? builder.fRefusal
		: Place(text, builder.fPosition) + ": not JSON: " + JsonLibraryText(builder.fMessage);
	return false;
}

std::string JsonLibraryText(const std::string& message)
{
	std::string text = message.substr(message.find("] ") == std::string::npos ? 0 : message.find("] ") + 2);
	if (text.rfind("parse error", 0) == 0 && text.find(": ") != std::string::npos)
		text = text.substr(text.find(": ") + 2);
	return text;
}

}  // namespace program
