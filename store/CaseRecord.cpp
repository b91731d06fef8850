#include "store/CaseRecord.h"

#include <array>
#include <bit>
#include <tuple>

#include "platform/CivilTime.h"
#include "store/StoreFiles.h"

using namespace StoreFiles;

namespace {

constexpr std::size_t kNoteField = 68, kNoteFieldSize = 1004;
constexpr std::size_t kZoneField = 1086;

// The zone extension's layout (CaseRecord.h).
constexpr std::size_t kExtension = 1088, kExtensionOffset = 1092, kExtensionFlags = 1094, kExtensionZoneName = 1096,
                      kExtensionZoneNameSize = 40, kExtensionChecksum = 1136;
constexpr std::string_view kExtensionSignature{"SDZ\x01", 4};
constexpr std::uint8_t kStandardTimeShownFlag = 0x01;

// CRC-32 as zip and PNG compute it (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
  static const std::array<std::uint32_t, 256> kTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    return table;
  }();
  crc = ~crc;
  for (unsigned char b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// The checksum of an extension: its own bytes and the birth fields it
// belongs to.
std::uint32_t ExtensionChecksum(std::string_view record) {
  std::uint32_t crc = Crc32(0, record.substr(kExtension, kExtensionChecksum - kExtension));
  crc = Crc32(crc, record.substr(40, 12));
  crc = Crc32(crc, record.substr(54, 14));
  return Crc32(crc, record.substr(kZoneField, 2));
}

bool IsZoneNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '_' ||
         c == '+' || c == '-';
}

bool IsZoneName(std::string_view name) {
  if (name.size() > CaseRecord::kTimeZoneBytes) return false;
  for (char c : name)
    if (!IsZoneNameCharacter(c)) return false;
  return true;
}

// Reads a record's zone extension into `r` when there is a valid one; leaves
// `r` alone otherwise.
void ReadZoneExtension(std::string_view b, CaseRecord& r) {
  if (b.substr(kExtension, kExtensionSignature.size()) != kExtensionSignature) return;
  if (GetU32(b, kExtensionChecksum) != ExtensionChecksum(b)) return;
  const int minutes = GetI16(b, kExtensionOffset);
  const std::optional<UtcOffset> offset = UtcOffset::FromMinutes(minutes);
  const std::string_view zoneSlot = b.substr(kExtensionZoneName, kExtensionZoneNameSize);
  const std::size_t end = zoneSlot.find('\0');
  if (!offset || end == std::string_view::npos || !IsZoneName(zoneSlot.substr(0, end))) return;
  if (offset->Minutes() != ZoneHours(r.zone) * 60) r.exactOffset = offset;
  r.timeZone = std::string(zoneSlot.substr(0, end));
  r.standardTimeShown = (static_cast<std::uint8_t>(b[kExtensionFlags]) & kStandardTimeShownFlag) != 0;
}

}  // namespace

void CaseRecord::SetOffset(UtcOffset offset) {
  const int hours = offset.NearestListHours();
  zone = static_cast<std::int16_t>(ZoneIndexOfHours(hours));
  exactOffset = offset.FitsZoneList() ? std::nullopt : std::optional<UtcOffset>(offset);
}

UtcOffset CaseRecord::Offset() const { return exactOffset ? *exactOffset : UtcOffset::OfHours(ZoneHours(zone)); }

Result<std::string> CaseRecord::ToBytes() const {
  const Result<std::string> categoryGbk = EncodeText(category, kCategoryBytes, "类别名");
  if (!categoryGbk) return categoryGbk;
  const Result<std::string> nameGbk = EncodeText(name, kNameBytes, "姓名");
  if (!nameGbk) return nameGbk;
  const Result<std::string> noteGbk = EncodeText(note, kNoteBytes, "附加信息");
  if (!noteGbk) return noteGbk;
  std::string b(kSize, '\0');
  b.replace(kCategoryField, categoryGbk->size(), *categoryGbk);
  b.replace(kNameField, nameGbk->size(), *nameGbk);
  PutI16(b, 40, year);
  PutI16(b, 42, month);
  PutI16(b, 44, day);
  PutI16(b, 46, hour);
  PutI16(b, 48, minute);
  b[50] = lunar ? 1 : 0;
  b[51] = leapMonth ? 1 : 0;
  b[52] = male ? 1 : 0;
  PutI16(b, 54, province);
  PutI16(b, 56, city);
  PutU32(b, 60, std::bit_cast<std::uint32_t>(longitude));
  PutU32(b, 64, std::bit_cast<std::uint32_t>(latitude));
  b.replace(kNoteField, noteGbk->size(), *noteGbk);
  PutU32(b, 1072, static_cast<std::uint32_t>(bloodType));
  PutI16(b, kZoneField, zone);
  if (HasZoneExtension()) {
    if (!IsZoneName(timeZone)) return Status(StatusCode::Invalid, "时区名称不对");
    b.replace(kExtension, kExtensionSignature.size(), kExtensionSignature);
    PutI16(b, kExtensionOffset, Offset().Minutes());
    b[kExtensionFlags] = static_cast<char>(standardTimeShown ? kStandardTimeShownFlag : 0);
    b.replace(kExtensionZoneName, timeZone.size(), timeZone);
    PutU32(b, kExtensionChecksum, ExtensionChecksum(b));
  }
  return b;
}

Result<CaseRecord> CaseRecord::FromBytes(std::string_view b) {
  if (b.size() != kSize) return Status(StatusCode::Damaged, "记录长度不对");
  CaseRecord r;
  for (auto [text, at, size, what] : {std::tuple{&r.category, kCategoryField, kCategoryFieldSize, "类别名"},
                                      std::tuple{&r.name, kNameField, kNameFieldSize, "姓名"},
                                      std::tuple{&r.note, kNoteField, kNoteFieldSize, "附加信息"}}) {
    Result<std::string> decoded = DecodeText(SlotText(b, at, size), what);
    if (!decoded) return decoded.GetStatus();
    *text = std::move(decoded).Value();
  }
  r.year = GetI16(b, 40);
  r.month = GetI16(b, 42);
  r.day = GetI16(b, 44);
  r.hour = GetI16(b, 46);
  r.minute = GetI16(b, 48);
  r.lunar = b[50] != 0;
  r.leapMonth = b[51] != 0;
  r.male = b[52] != 0;
  r.province = GetI16(b, 54);
  r.city = GetI16(b, 56);
  r.longitude = std::bit_cast<float>(GetU32(b, 60));
  r.latitude = std::bit_cast<float>(GetU32(b, 64));
  r.bloodType = static_cast<std::int32_t>(GetU32(b, 1072));
  r.zone = GetI16(b, kZoneField);
  ReadZoneExtension(b, r);
  return r;
}
