// JSON for the batch interface: a small writer (objects and arrays in order,
// RFC 8259 strings, numbers as to_chars gives them) and a small reader of one
// JSON text into a tree (the JSON Lines input, the schema).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  // Each call appends one token; the writer puts the commas and colons. Keys
  // belong inside objects, values after a key or inside arrays: the caller
  // keeps the nesting.
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  // Malformed UTF-8 is written as U+FFFD, so that the output stays JSON.
  JsonWriter& String(std::string_view text);
  // The shortest text that reads back as the same double; null for a value
  // that is not finite (JSON has none).
  JsonWriter& Number(double value);
  // Rounded to `decimals` places (as "%.Nf" writes it).
  JsonWriter& Fixed(double value, int decimals);
  JsonWriter& Integer(long long value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& Text() const { return out_; }

 private:
  void BeforeValue();
  std::string out_;
  std::vector<bool> empty_;  // per open object or array: nothing in it yet
  bool afterKey_ = false;
};

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;                // a string's value (UTF-8)
  std::vector<JsonValue> items;    // an array's values
  std::vector<std::string> names;  // an object's member names, in order,
  std::vector<JsonValue> members;  // and their values

  // The member named `key` of an object, or nullptr.
  const JsonValue* Find(std::string_view key) const;
};

// Reads one JSON text (whitespace around it allowed). False with the reason
// and the byte position in `error`; nests at most 64 deep.
bool ParseJson(std::string_view text, JsonValue& value, std::string& error);
