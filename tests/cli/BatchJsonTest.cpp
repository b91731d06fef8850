// The batch interface's pieces: the JSON writer and reader, the CSV and JSON
// Lines births, and the chart record checked against its JSON Schema
// (cli/batch/chart.schema.json) by a small validator of the keywords it uses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "chart/BirthEntry.h"
#include "chart/ChartEngine.h"
#include "cli/batch/BatchInput.h"
#include "cli/batch/ChartJson.h"
#include "cli/batch/Json.h"
#include "platform/Canvas.h"
#include "platform/RichText.h"

namespace {

TEST(JsonWriter, EscapesTextsAndWritesNumbersThatReadBack) {
  JsonWriter json;
  json.BeginObject()
      .Key("text")
      .String("a\"b\\c\n\t\x01 张三")
      .Key("broken")
      .String("ok\xFF")
      .Key("numbers")
      .BeginArray()
      .Number(0.1)
      .Number(-1e300)
      .Number(std::numeric_limits<double>::quiet_NaN())
      .Fixed(280.02844, 4)
      .Fixed(-0.00004, 4)
      .Integer(-12)
      .Bool(true)
      .Null()
      .EndArray()
      .Key("empty")
      .BeginObject()
      .EndObject()
      .EndObject();
  EXPECT_EQ(json.Text(),
            "{\"text\":\"a\\\"b\\\\c\\n\\t\\u0001 张三\",\"broken\":\"ok\xEF\xBF\xBD\","
            "\"numbers\":[0.1,-1e+300,null,280.0284,-0.0000,-12,true,null],\"empty\":{}}");

  JsonValue back;
  std::string error;
  ASSERT_TRUE(ParseJson(json.Text(), back, error)) << error;
  EXPECT_EQ(back.Find("text")->text, "a\"b\\c\n\t\x01 张三");
  EXPECT_EQ(back.Find("numbers")->items[0].number, 0.1);
  EXPECT_EQ(back.Find("numbers")->items[2].kind, JsonValue::Kind::Null);
}

TEST(JsonReader, ReadsJsonAndRefusesWhatIsNot) {
  JsonValue value;
  std::string error;
  ASSERT_TRUE(ParseJson(" {\"a\": [1, -0.5e2, \"\\u5f20\\ud83d\\ude00\", false, null], \"b\": {}} ", value, error))
      << error;
  EXPECT_EQ(value.Find("a")->items[1].number, -50.0);
  EXPECT_EQ(value.Find("a")->items[2].text, "张\xF0\x9F\x98\x80");
  EXPECT_EQ(value.Find("b")->kind, JsonValue::Kind::Object);
  EXPECT_EQ(value.Find("c"), nullptr);

  const std::string deep = std::string(70, '[') + std::string(70, ']');
  for (const std::string& bad :
       {std::string("{\"a\": 1"), std::string("{\"a\": 1} x"), std::string("[01]"), std::string("[1.]"),
        std::string("\"\\ud800\""), std::string("\"a\x01\""), std::string("\"\xC3\""), std::string("{a: 1}"),
        std::string("tru"), std::string(""), std::string("[1,]"), deep}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseJson(bad, value, error));
    EXPECT_NE(error.find("byte"), std::string::npos) << error;
  }
}

TEST(BatchInput, CsvAndJsonLinesGiveThePanelsInput) {
  CsvColumns columns;
  std::string error;
  ASSERT_TRUE(ParseCsvHeader("\xEF\xBB\xBFname,sex,date,time,zone,lon,lat,blood,lunar,leap\r", columns, error))
      << error;

  struct Case {
    std::string line;
    bool json = false;
    bool ok = false;
    std::string name = {};
    bool male = true;
    int month = 0, day = 0, hour = 0, zone = 0, blood = 0;
    bool lunar = false;
    std::string lon = {};
  };
  const Case cases[] = {
      {"张三,M,1985-6-15,8:30,8,116:24,39:54,AB,0,0", false, true, "张三", true, 5, 14, 8, 8, 2, false, "116:24"},
      {"\"Li, \"\"Si\"\"\",女,1962-2-5,,,,,,1,", false, true, "Li, \"Si\"", false, 1, 4, 12, 8, 0, true, "120:00"},
      {R"({"name": "某", "sex": "F", "date": "2000-1-1", "zone": 13, "lunar": true, "lon": "-74:00"})", true, true,
       "某", false, 0, 0, 12, 13, 0, true, "-74:00"},
      {R"({"date": "1990-13-1"})", true, false},                    // no such month
      {"x,M,1985-6-15,8:30,24,116:24,39:54,A,0,0", false, false},   // zone out of range
      {"x,X,1985-6-15,8:30,8,116:24,39:54,A,0,0", false, false},    // sex
      {"x,M,1985-6-15,25:00,8,116:24,39:54,A,0,0", false, false},   // no such time
      {"x,M,1985-6-15,8:30,8,116:24,39:54,C,0,0", false, false},    // blood type
      {"x,M,1985-6-15", false, false},                              // too few cells
      {"\"x,M,1985-6-15,8:30,8,116:24,39:54,A,0,0", false, false},  // quote not closed
      {R"({"date": "2000-1-1", "place": "北京"})", true, false},    // unknown member
      {R"(["2000-1-1"])", true, false},                             // not an object
      {R"({"date": "2000-1-1", "zone": 8.5})", true, false},        // not a whole number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    BatchBirth birth;
    BirthPanelInput input;
    const bool read = c.json ? ParseJsonBirth(c.line, birth, error) : ParseCsvBirth(c.line, columns, birth, error);
    const bool ok = read && PanelInputOf(birth, input, error);
    EXPECT_EQ(ok, c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(input.name, c.name);
    EXPECT_EQ(input.male, c.male);
    EXPECT_EQ(input.monthIndex, c.month);
    EXPECT_EQ(input.dayIndex, c.day);
    EXPECT_EQ(input.hourIndex, c.hour);
    EXPECT_EQ(input.zoneIndex, c.zone);
    EXPECT_EQ(input.bloodTypeIndex, c.blood);
    EXPECT_EQ(input.lunar, c.lunar);
    EXPECT_EQ(input.longitudeText, c.lon);
  }

  for (const char* header : {"name,date,when", "date,date", "name,sex", "\"date"}) {
    SCOPED_TRACE(header);
    EXPECT_FALSE(ParseCsvHeader(header, columns, error));
  }
}

// A validator of the JSON Schema keywords chart.schema.json uses: type, enum,
// required, properties, additionalProperties, items, minItems, maxItems,
// minimum, maximum, anyOf and $ref into $defs. Collects what it finds wrong.
class SchemaCheck {
 public:
  explicit SchemaCheck(const JsonValue& root) : root_(root) {}

  std::vector<std::string> Problems(const JsonValue& value) {
    problems_.clear();
    Check(root_, value, "$");
    return problems_;
  }

 private:
  static bool HasType(const JsonValue& v, const std::string& type) {
    using Kind = JsonValue::Kind;
    if (type == "object") return v.kind == Kind::Object;
    if (type == "array") return v.kind == Kind::Array;
    if (type == "string") return v.kind == Kind::String;
    if (type == "boolean") return v.kind == Kind::Bool;
    if (type == "null") return v.kind == Kind::Null;
    if (type == "number") return v.kind == Kind::Number;
    if (type == "integer") return v.kind == Kind::Number && v.number == std::floor(v.number);
    return false;
  }
  static bool Same(const JsonValue& a, const JsonValue& b) {
    if (a.kind != b.kind) return false;
    return a.kind == JsonValue::Kind::Number ? a.number == b.number : a.text == b.text;
  }

  void Check(const JsonValue& schema, const JsonValue& v, const std::string& at) {
    if (const JsonValue* ref = schema.Find("$ref")) {
      const std::string prefix = "#/$defs/";
      ASSERT_EQ(ref->text.rfind(prefix, 0), 0u) << ref->text;
      const JsonValue* target = root_.Find("$defs")->Find(ref->text.substr(prefix.size()));
      ASSERT_NE(target, nullptr) << ref->text;
      Check(*target, v, at);
    }
    if (const JsonValue* type = schema.Find("type"); type && !HasType(v, type->text))
      problems_.push_back(at + ": not of type " + type->text);
    if (const JsonValue* values = schema.Find("enum")) {
      bool found = false;
      for (const JsonValue& e : values->items) found = found || Same(e, v);
      if (!found) problems_.push_back(at + ": not one of its values");
    }
    if (const JsonValue* any = schema.Find("anyOf")) {
      bool one = false;
      for (const JsonValue& option : any->items) {
        SchemaCheck inner(root_);
        inner.Check(option, v, at);
        one = one || inner.problems_.empty();
      }
      if (!one) problems_.push_back(at + ": matches none of anyOf");
    }
    if (v.kind == JsonValue::Kind::Number) {
      if (const JsonValue* low = schema.Find("minimum"); low && v.number < low->number)
        problems_.push_back(at + ": below its minimum");
      if (const JsonValue* high = schema.Find("maximum"); high && v.number > high->number)
        problems_.push_back(at + ": above its maximum");
    }
    if (v.kind == JsonValue::Kind::Object) {
      if (const JsonValue* required = schema.Find("required"))
        for (const JsonValue& name : required->items)
          if (!v.Find(name.text)) problems_.push_back(at + ": no " + name.text);
      const JsonValue* properties = schema.Find("properties");
      const JsonValue* additional = schema.Find("additionalProperties");
      for (std::size_t m = 0; m < v.names.size(); ++m) {
        const std::string& name = v.names[m];
        const JsonValue* sub = properties ? properties->Find(name) : nullptr;
        if (sub)
          Check(*sub, v.members[m], at + "." + name);
        else if (additional && additional->kind == JsonValue::Kind::Bool && !additional->boolean)
          problems_.push_back(at + ": unexpected " + name);
      }
    }
    if (v.kind == JsonValue::Kind::Array) {
      const double size = static_cast<double>(v.items.size());
      if (const JsonValue* low = schema.Find("minItems"); low && size < low->number)
        problems_.push_back(at + ": too few items");
      if (const JsonValue* high = schema.Find("maxItems"); high && size > high->number)
        problems_.push_back(at + ": too many items");
      if (const JsonValue* items = schema.Find("items"))
        for (std::size_t i = 0; i < v.items.size(); ++i) Check(*items, v.items[i], at + "[" + std::to_string(i) + "]");
    }
  }

  const JsonValue& root_;
  std::vector<std::string> problems_;
};

TEST(ChartJson, FollowsItsSchemaAndTheChart) {
  std::ifstream file(std::filesystem::path(SIDERO_SOURCE_DIR) / "cli/batch/chart.schema.json");
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  JsonValue schema;
  std::string error;
  ASSERT_TRUE(ParseJson(text, schema, error)) << error;
  SchemaCheck check(schema);

  struct Birth {
    BirthPanelInput input;
    std::optional<HouseSystem> system;
    bool points = false;  // asked for, all five
  };
  BirthPanelInput beijing;
  beijing.name = "张三";
  beijing.yearText = "1985";
  beijing.monthIndex = 5;
  beijing.dayIndex = 14;
  beijing.hourIndex = 8;
  beijing.longitudeText = "116:24";
  beijing.latitudeText = "39:54";
  BirthPanelInput tromso = beijing;  // inside the polar circle: Placidus falls back
  tromso.yearText = "1969";
  tromso.longitudeText = "18:04";
  tromso.latitudeText = "69:39";
  tromso.male = false;
  BirthPanelInput south = beijing;
  south.lunar = true;
  south.longitudeText = "-70:40";
  south.latitudeText = "-33:27";
  south.zoneIndex = 16;
  for (const Birth& b : {Birth{beijing, std::nullopt, true}, Birth{tromso, HouseSystem::Placidus},
                         Birth{south, HouseSystem::WholeSign}}) {
    SCOPED_TRACE(b.input.longitudeText);
    BirthData birth;
    BirthEntryRefusal refusal;
    ASSERT_TRUE(CheckBirthEntry(b.input, birth, refusal)) << refusal.message.text;
    MemoryRichText report;
    NullPicture picture(kPictureWidth, kPictureHeight);
    ChartEngine engine(report, picture);
    ChartSettings settings;
    if (b.system) settings.houseSystem = *b.system;
    settings.points.fill(b.points);
    settings.pointsInPicture = true;
    ASSERT_TRUE(engine.CastNatal(birth, settings));
    const Chart& chart = engine.CurrentChart();

    JsonValue record;
    ASSERT_TRUE(ParseJson(ChartJson(chart), record, error)) << error;
    const std::vector<std::string> problems = check.Problems(record);
    EXPECT_TRUE(problems.empty()) << problems.front();

    const JsonValue& bodies = *record.Find("bodies");
    for (int k = 0; k < kBodyCount; ++k) {
      const JsonValue& body = bodies.items[static_cast<std::size_t>(k)];
      EXPECT_EQ(body.Find("key")->text, kBodyKeys[static_cast<std::size_t>(k)]);
      EXPECT_NEAR(body.Find("longitude")->number, chart.bodies[static_cast<std::size_t>(k)].longitude, 0.00005);
      EXPECT_EQ(body.Find("house")->number, chart.bodies[static_cast<std::size_t>(k)].house + 1);
    }
    EXPECT_EQ(record.Find("aspects")->items.size(), chart.aspects.size());
    EXPECT_EQ(record.Find("houses")->Find("fallback_from")->kind,
              chart.housesFellBack ? JsonValue::Kind::String : JsonValue::Kind::Null);
    // The points only where they were asked for.
    const JsonValue* pointRecord = record.Find("points");
    ASSERT_EQ(pointRecord != nullptr, b.points);
    if (!pointRecord) continue;
    const JsonValue& places = *pointRecord->Find("places");
    ASSERT_EQ(places.items.size(), 5u);
    EXPECT_EQ(places.items[0].Find("key")->text, "chiron");
    EXPECT_NEAR(places.items[0].Find("longitude")->number, (*chart.points)[ChironPoint].longitude, 0.00005);
    EXPECT_EQ(places.items[3].Find("house")->number, (*chart.points)[FortunePoint].house + 1);
    EXPECT_EQ(pointRecord->Find("night_birth")->boolean, chart.points->nightBirth);
    EXPECT_EQ(pointRecord->Find("aspects")->items.size(),
              FindPointAspects(chart, *chart.points, chart.settings.points).size());
  }

  // The check itself finds what is wrong.
  JsonValue broken;
  ASSERT_TRUE(ParseJson(R"({"birth": 1, "bodies": [], "houses": {"method": "both"}, "x": 0})", broken, error));
  EXPECT_GE(check.Problems(broken).size(), 5u);
}

}  // namespace
