// The case record's zone extension (bytes 1088–1139): an exact offset, a
// zone name and the standard-time flag travel with a case through saving,
// reopening, export and import; a record without a valid extension reads as
// it always did; a whole-hour case is written byte for byte as before.
#include <gtest/gtest.h>

#include "store/CaseRecord.h"
#include "store/CaseStore.h"
#include "store/StoreTransfer.h"
#include "tests/store/StoreFixtures.h"

using namespace fixtures;

namespace {

UtcOffset Offset(const char* text) { return *UtcOffset::Parse(text); }

CaseRecord Birth() {
  CaseRecord r;
  r.year = 1986, r.month = 1, r.day = 1, r.hour = 9, r.minute = 15;
  r.province = 34, r.city = 0;
  r.longitude = 85.3f, r.latitude = 27.7f;
  r.note = "加德满都";
  r.zone = 8;
  return r;
}

std::string Bytes(const CaseRecord& r) {
  const Result<std::string> bytes = r.ToBytes();
  EXPECT_TRUE(bytes) << bytes.Message();
  return bytes ? *bytes : std::string();
}

CaseRecord Read(const std::string& bytes) {
  const Result<CaseRecord> r = CaseRecord::FromBytes(bytes);
  EXPECT_TRUE(r) << r.Message();
  return r ? *r : CaseRecord{};
}

struct Extension {
  std::optional<UtcOffset> exactOffset;
  std::string timeZone;
  bool standardTimeShown = false;
  int zone = 0;
  bool operator==(const Extension&) const = default;
};

Extension ExtensionOf(const CaseRecord& r) { return {r.exactOffset, r.timeZone, r.standardTimeShown, r.zone}; }

}  // namespace

TEST(ZoneExtension, RoundTripsAndKeepsTheNearestWholeHourInTheZoneIndex) {
  struct Case {
    const char* offset;
    const char* zoneName;
    bool standardTimeShown;
    int zoneIndex;  // what a reader that knows no extension sees
    bool exact;     // the zone index cannot say the offset
  };
  for (const Case& c : {
           Case{"5:30", "Asia/Kolkata", false, 6, true},
           Case{"5:45", "", false, 6, true},
           Case{"-3:30", "America/St_Johns", true, 16, true},  // −4
           Case{"14:00", "Pacific/Kiritimati", false, 12, true},
           Case{"-12:00", "", false, 23, true},  // the list stops at −11
           Case{"-4", "America/New_York", true, 16, false},
           Case{"8", "Asia/Hong_Kong", false, 8, false},
       }) {
    SCOPED_TRACE(c.offset);
    CaseRecord r = Birth();
    r.SetOffset(Offset(c.offset));
    r.timeZone = c.zoneName;
    r.standardTimeShown = c.standardTimeShown;
    EXPECT_EQ(r.zone, c.zoneIndex);
    EXPECT_EQ(r.exactOffset.has_value(), c.exact);

    const std::string bytes = Bytes(r);
    EXPECT_EQ(bytes.substr(1086, 2), I16(c.zoneIndex));
    EXPECT_EQ(bytes.substr(1088, 4), std::string("SDZ\x01", 4));
    const CaseRecord back = Read(bytes);
    EXPECT_EQ(ExtensionOf(back), ExtensionOf(r));
    EXPECT_EQ(back.Offset(), Offset(c.offset));
    EXPECT_EQ(back.note, r.note);
  }
}

TEST(ZoneExtension, AWholeHourCaseIsWrittenByteForByteAsBefore) {
  // A case of the zone list (东八区, 西五区) as every earlier version wrote it.
  for (int zone : {8, 17, 0, 12, 23}) {
    CaseRecord r = Birth();
    r.zone = static_cast<std::int16_t>(zone);
    const std::string before = Bytes(r);
    EXPECT_EQ(before.substr(1088), std::string(52, '\0'));
    r.SetOffset(UtcOffset::OfHours(zone > 12 ? 12 - zone : zone));
    EXPECT_FALSE(r.HasZoneExtension());
    EXPECT_EQ(Bytes(r), before);
  }
}

TEST(ZoneExtension, ARecordWithoutAValidExtensionReadsAsItAlwaysDid) {
  CaseRecord r = Birth();
  r.SetOffset(Offset("5:30"));
  r.timeZone = "Asia/Kolkata";
  r.standardTimeShown = true;
  const std::string valid = Bytes(r);
  std::string plain = valid;
  plain.replace(1088, 52, std::string(52, '\0'));
  const Extension asToday = ExtensionOf(Read(plain));
  ASSERT_EQ(asToday, (Extension{std::nullopt, "", false, 6}));

  struct Case {
    const char* what;
    std::size_t at;
    std::string bytes;
  };
  std::string noise;
  for (int i = 0; i < 52; ++i) noise += static_cast<char>(i * 37 + 11);
  for (const Case& c : {
           Case{"another writer's bytes", 1088, noise},
           Case{"the signature without the rest", 1092, std::string(48, '\x7F')},
           Case{"a changed offset", 1092, I16(330 + 15)},
           Case{"a changed zone name", 1100, "X"},
           Case{"a changed checksum", 1136, std::string(1, '\0')},
           Case{"the birth time changed by a writer that kept the bytes", 46, I16(10)},
           Case{"the zone index changed by such a writer", 1086, I16(5)},
           Case{"the coordinates changed by such a writer", 60, std::string(4, '\0')},
       }) {
    SCOPED_TRACE(c.what);
    std::string bytes = valid;
    bytes.replace(c.at, c.bytes.size(), c.bytes);
    Extension read = ExtensionOf(Read(bytes));
    Extension expected = asToday;
    expected.zone = Read(bytes).zone;
    EXPECT_EQ(read, expected);
  }
  // The name and category, which the store rewrites itself, are not covered.
  std::string renamed = valid;
  renamed.replace(13, 3, "new");
  EXPECT_EQ(ExtensionOf(Read(renamed)), ExtensionOf(r));
}

TEST(ZoneExtension, ARefusedZoneNameWritesNothing) {
  CaseRecord r = Birth();
  for (const char* name : {"Asia/Kolkata\n", "../../etc", "Asia/Kolkata_is_not_a_zone_name_of_39_bytes"}) {
    r.timeZone = name;
    const Result<std::string> bytes = r.ToBytes();
    EXPECT_EQ(bytes.Code(), StatusCode::Invalid) << name;
    EXPECT_EQ(bytes.Message(), "时区名称不对");
  }
}

TEST(ZoneExtension, AKolkataCaseIsSavedReopenedMovedExportedAndImportedUnchanged) {
  TempFolder data, exported, other;
  CaseRecord r = Birth();
  r.SetOffset(Offset("5:30"));
  r.timeZone = "Asia/Kolkata";
  {
    CaseStore db(data.Path());
    constexpr int kNewest = CaseStore::kNewestFile;
    ASSERT_TRUE(db.AddCategory(kNewest, "朋友") && db.AddCategory(kNewest, "家人"));
    ASSERT_TRUE(db.AddCase(kNewest, "朋友", "甘地", r).status);
    const Result<CaseRecord> back = db.ReadCase(kNewest, "朋友", "甘地");
    ASSERT_TRUE(back) << back.Message();
    EXPECT_EQ(ExtensionOf(*back), ExtensionOf(r));
    ASSERT_TRUE(db.MoveCase(kNewest, "朋友", "甘地", "家人"));
  }
  ASSERT_TRUE(StoreTransfer::Export(data.Path(), exported.Path()).ok);
  other.Write("ming.ind", Index({"ming0.dat"}));
  other.Write("ming0.dat", DataFile({}, {}));
  ASSERT_TRUE(StoreTransfer::Import(exported.Path(), other.Path()).ok);
  CaseStore db(other.Path());
  const Result<CaseRecord> read = db.ReadCase(CaseStore::kNewestFile, "家人", "甘地");
  ASSERT_TRUE(read) << read.Message();
  const CaseRecord& back = *read;
  EXPECT_EQ(ExtensionOf(back), ExtensionOf(r));
  EXPECT_EQ(back.Offset(), Offset("5:30"));
  EXPECT_EQ(back.zone, 6);
}
