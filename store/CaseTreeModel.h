// What the case tree shows and the rules of its commands, without a window:
// the node texts, which pop-up commands apply to which kind of node, the
// targets of "移动到", the checks of the names typed into the input boxes, and
// every prompt, question and message of the tree's commands and of saving a
// chart as a case.
//
// The tree: the root "占星数据"; under it "占星文件" with one node per data
// file ("占星文件1" for file 0, ...) and "占星记录" with the categories of the
// file shown and, under each, its cases by name. A case is known by its
// category (its parent's text) and its name (its own text).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Message.h"
#include "store/CaseStore.h"

namespace CaseTreeModel {

enum class NodeKind { Root, FileList, File, Records, Category, Case };

// The word the node texts are built from.
inline constexpr char kLabel[] = "占星";
std::string RootText();                  // 占星数据
std::string FileListText();              // 占星文件
std::string RecordsText();               // 占星记录
std::string FileNodeText(int position);  // 占星文件1 for position 1 (store file 0)

// --- the pop-up menu ------------------------------------------------------------

struct MenuState {
  bool openCase = false;        // 排盘
  bool caseNote = false;        // 附加信息
  bool renameCase = false;      // 修改姓名
  bool deleteCase = false;      // 删除记录
  bool moveCase = false;        // 移动到
  bool addCategory = false;     // 增加类别
  bool renameCategory = false;  // 修改类名
  bool deleteCategory = false;  // 删除类别
  bool operator==(const MenuState&) const = default;
};

// Before any node was chosen: a new category only.
MenuState StartMenu();
MenuState MenuFor(NodeKind kind);

// An item of "移动到": a category other than the case's own, with its place
// under 占星记录.
struct MoveTarget {
  std::string name;
  int index = 0;
  bool operator==(const MoveTarget&) const = default;
};
std::vector<MoveTarget> MoveTargets(const std::vector<std::string>& categories, std::string_view ownCategory);

// --- names typed into the input boxes -------------------------------------------

inline constexpr std::size_t kCaseNameBytes = 8;       // 4 Chinese characters
inline constexpr std::size_t kCategoryNameBytes = 12;  // 6 Chinese characters

struct InputPrompt {
  const char* title;
  const char* prompt;
};
inline constexpr InputPrompt kRenameCasePrompt{"新姓名", "姓名最长不超过4个汉字"};
inline constexpr InputPrompt kAddCategoryPrompt{"新类别", "请输入类别名,类别名最长不超过6个汉字"};
inline constexpr InputPrompt kRenameCategoryPrompt{"新类别", "请输入新的类别名,类别名最长不超过6个汉字"};

// Names are kept with their Latin letters in lower case; every other
// character (Chinese ones among them) stays as it is.
std::string LowerLatin(std::string_view text);

// What an input box's answer comes to.
struct NameCheck {
  enum class Verdict {
    Ignore,  // cancelled, empty or too long: nothing happens
    Refuse,  // shown to the user: `refusal`
    Accept,  // `name` is the name to store, in lower case
  };
  Verdict verdict = Verdict::Ignore;
  std::string name;
  Message refusal;
};
// A case name: 1 to 8 GBK bytes, without "*" or "|".
NameCheck CheckCaseName(const std::optional<std::string>& answer);
// A category name: 1 to 12 GBK bytes.
NameCheck CheckCategoryName(const std::optional<std::string>& answer);

// --- questions and messages -----------------------------------------------------

// 排盘, 附加信息: the case could not be read.
Message ReadFailed();
// 附加信息: the changed note is stored.
Message NoteSaved();
// 修改姓名: the category already holds the new name.
Message CaseNameTaken();
// 删除记录 and 删除类别: yes or no, no the default.
Message DeleteCaseQuestion(std::string_view category, std::string_view name);
Message DeleteCategoryQuestion(std::string_view category);
// 移动到: the target already holds a case of that name.
Message MoveRefused(std::string_view target);
// 增加类别 and 修改类名.
Message CategoryRefused();
Message CategoryNameTaken();
// Saving a chart.
Message NeedCast();
Message OverwriteQuestion();  // yes or no
Message FullFileRefused();
// A store operation failed for a reason of its own (a file that cannot be
// read or written): the store's text.
Message StoreFailure(const std::string& reason);

// --- notes ------------------------------------------------------------------------

inline constexpr std::size_t kNoteBytes = CaseRecord::kNoteBytes;  // as stored, in GBK
// The note a new case starts with.
inline constexpr char kStartNote[] = "备注:";
Message NoCategory();           // "还未建立类别"
Message EmptyNote();            // "附加信息不能为空"
Message NoteChangedQuestion();  // yes or no

// A note is stored with its lines separated by CR LF and edited with LF.
std::string NoteForStore(std::string_view edited);
std::string NoteForEditing(std::string_view stored);
// The note's length as stored (CR LF counted, GBK bytes); a character GBK
// lacks counts as two bytes here and is refused when the note is stored.
std::size_t StoredNoteBytes(std::string_view edited);
// The refusal of a note that cannot be stored (too long, or a character GBK
// lacks); nullopt for a note that can.
std::optional<Message> CheckNote(std::string_view edited);

}  // namespace CaseTreeModel
