#include "store/CaseRecord.h"

#include <bit>
#include <tuple>

#include "store/StoreFiles.h"

using namespace StoreFiles;

namespace {

constexpr std::size_t kNoteField = 68, kNoteFieldSize = 1004;

}  // namespace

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
  PutI16(b, 1086, zone);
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
  r.zone = GetI16(b, 1086);
  return r;
}
