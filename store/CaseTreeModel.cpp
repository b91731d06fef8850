#include "store/CaseTreeModel.h"

#include "platform/Gbk.h"
#include "platform/Utf8.h"

namespace CaseTreeModel {

std::string RootText() { return std::string(kLabel) + "数据"; }
std::string FileListText() { return std::string(kLabel) + "文件"; }
std::string RecordsText() { return std::string(kLabel) + "记录"; }
std::string FileNodeText(int position) { return std::string(kLabel) + "文件" + std::to_string(position); }

MenuState StartMenu() {
  MenuState m;
  m.addCategory = true;
  return m;
}

MenuState MenuFor(NodeKind kind) {
  MenuState m = StartMenu();
  if (kind == NodeKind::Category) {
    m.renameCategory = m.deleteCategory = true;
  } else if (kind == NodeKind::Case) {
    m.openCase = m.caseNote = m.renameCase = m.deleteCase = m.moveCase = true;
  }
  return m;
}

std::vector<MoveTarget> MoveTargets(const std::vector<std::string>& categories, std::string_view ownCategory) {
  std::vector<MoveTarget> targets;
  for (std::size_t i = 0; i < categories.size(); ++i)
    if (categories[i] != ownCategory) targets.push_back({categories[i], static_cast<int>(i)});
  return targets;
}

std::string LowerLatin(std::string_view text) {
  // Bytes below 0x80 are ASCII in UTF-8 and never part of a longer
  // character, so only they can be letters to lower.
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

namespace {

NameCheck CheckName(const std::optional<std::string>& answer, std::size_t limit, const char* what) {
  NameCheck check;
  if (!answer || answer->empty()) return check;
  std::string gbk, reason;
  if (!Gbk::FromUtf8(*answer, gbk, &reason)) {
    check.verdict = NameCheck::Verdict::Refuse;
    check.refusal = {std::string(what) + "中的" + reason, "提示", MessageIcon::Information};
    return check;
  }
  if (gbk.size() > limit) return check;
  check.verdict = NameCheck::Verdict::Accept;
  check.name = LowerLatin(*answer);
  return check;
}

}  // namespace

NameCheck CheckCaseName(const std::optional<std::string>& answer) {
  NameCheck check = CheckName(answer, kCaseNameBytes, "姓名");
  if (check.verdict == NameCheck::Verdict::Accept && check.name.find_first_of("*|") != std::string::npos) {
    check.verdict = NameCheck::Verdict::Refuse;
    check.refusal = {"姓名不能含有'*' 和 '|'", "提示", MessageIcon::Information};
    check.name.clear();
  }
  return check;
}

NameCheck CheckCategoryName(const std::optional<std::string>& answer) {
  return CheckName(answer, kCategoryNameBytes, "类别名");
}

Message ReadFailed() { return {"读记录出错,请重试一次", "重试", MessageIcon::Information}; }
Message NoteSaved() { return {"完成修改", "完成", MessageIcon::Information}; }
Message CaseNameTaken() { return {"此类别中已有这个姓名了,请另起一个姓名", "重复", MessageIcon::Information}; }

Message DeleteCaseQuestion(std::string_view category, std::string_view name) {
  return {"确定要删除\"" + std::string(category) + "->" + std::string(name) + "\"这条记录吗?", "注意",
          MessageIcon::Warning};
}

Message DeleteCategoryQuestion(std::string_view category) {
  return {"确定要删除\"" + std::string(category) + "\"这个类别吗?", "注意", MessageIcon::Warning};
}

Message MoveRefused(std::string_view target) {
  return {std::string(target) + "类中已有这个命例,不能覆盖！", "提示", MessageIcon::Information};
}

Message CategoryRefused() { return {"类别名重复或类别数超过30种", "无法加入", MessageIcon::Information}; }
Message CategoryNameTaken() { return {"类别名重复", "无法加入", MessageIcon::Information}; }
Message NeedCast() { return {"请先排一个正确的盘后再保存", "提示", MessageIcon::Information}; }
Message OverwriteQuestion() { return {"已有这个记录,是否覆盖?", "提示", MessageIcon::Warning}; }
Message FullFileRefused() { return {"当前文件已满,往新的文件中不能加入分类", "提示", MessageIcon::Error}; }
Message StoreFailure(const std::string& reason) { return {reason, "错误", MessageIcon::Error}; }

Message NoCategory() { return {"还未建立类别", "信息", MessageIcon::Information}; }
Message EmptyNote() { return {"附加信息不能为空", "错误", MessageIcon::Error}; }
Message NoteChangedQuestion() { return {"附加信息已改变，要保存吗？", "保存", MessageIcon::Warning}; }

std::string NoteForStore(std::string_view edited) {
  std::string out;
  for (std::size_t i = 0; i < edited.size(); ++i) {
    if (edited[i] == '\n' && (i == 0 || edited[i - 1] != '\r')) out += '\r';
    out += edited[i];
  }
  return out;
}

std::string NoteForEditing(std::string_view stored) {
  std::string out;
  for (std::size_t i = 0; i < stored.size(); ++i)
    if (!(stored[i] == '\r' && i + 1 < stored.size() && stored[i + 1] == '\n')) out += stored[i];
  return out;
}

std::size_t StoredNoteBytes(std::string_view edited) {
  const std::string stored = NoteForStore(edited);
  if (std::optional<std::size_t> bytes = Gbk::ByteLength(stored)) return *bytes;
  std::size_t bytes = 0;
  for (char32_t ch : Utf8::Decode(stored)) bytes += ch < 0x80 ? 1 : 2;
  return bytes;
}

std::optional<Message> CheckNote(std::string_view edited) {
  const Result<std::string> gbk = StoreFiles::EncodeText(NoteForStore(edited), kNoteBytes, "附加信息");
  if (!gbk) return Message{gbk.Message(), "错误", MessageIcon::Error};
  return std::nullopt;
}

}  // namespace CaseTreeModel
