#include "app/CaseTreeCommands.h"

#include <QLabel>
#include <QWidget>
#include <optional>

#include "app/BirthPanel.h"
#include "app/CaseTree.h"
#include "app/ChartCommands.h"
#include "app/WidgetKit.h"
#include "app/dialogs/CaseNoteDialog.h"
#include "app/dialogs/SaveCaseDialog.h"
#include "platform/UserDialogs.h"
#include "store/CaseTreeModel.h"
#include "store/StoreTransfer.h"

namespace {

using NameCheck = CaseTreeModel::NameCheck;

// Asks for a name with `prompt`, starting from `start`, and checks the answer
// with `check`: the accepted name, or nullopt when the user cancelled or the
// name was refused (the refusal shown).
std::optional<std::string> AskName(UserDialogs& dialogs, const CaseTreeModel::InputPrompt& prompt,
                                   const std::string& start, NameCheck (*check)(const std::optional<std::string>&)) {
  const NameCheck verdict = check(dialogs.AskText(prompt.title, prompt.prompt, start));
  if (verdict.verdict == NameCheck::Verdict::Refuse) dialogs.Show(verdict.refusal);
  if (verdict.verdict != NameCheck::Verdict::Accept) return std::nullopt;
  return verdict.name;
}

}  // namespace

CaseTreeCommands::CaseTreeCommands(const std::string& dataFolder, UserDialogs& dialogs, CaseTree& tree,
                                   BirthPanel& panel, ChartCommands& chart, QLabel& statusText, QWidget& window)
    : QObject(&window),
      dialogs_(dialogs),
      tree_(tree),
      panel_(panel),
      chart_(chart),
      statusText_(statusText),
      window_(window),
      store_(dataFolder) {
  setObjectName("caseTreeCommands");
}

// --- the tree -------------------------------------------------------------------

void CaseTreeCommands::BuildCaseTree() {
  tree_.ResetRoot();
  int fileCount = 0;
  std::string error;
  if (!store_.Select(-1) || !CaseTreeModel::ReadFileList(store_, fileCount, error))
    statusText_.setText(Q(error.empty() ? store_.LastError() : error));
  tree_.ShowFiles(fileCount);
  currentFile_ = -1;
  ShowFileCases();
}

void CaseTreeCommands::ShowFileCases() {
  std::vector<CaseCategory> categories;
  std::string error;
  // A store that cannot be read shows no categories and says why below.
  if (!CaseTreeModel::ReadFileCases(store_, currentFile_, categories, error)) statusText_.setText(Q(error));
  tree_.ShowCategories(categories);
}

bool CaseTreeCommands::FindSelectedCase(SelectedCase& selected) const {
  QTreeWidgetItem* node = tree_.currentItem();
  if (!node || CaseTree::KindOf(node) != CaseTree::NodeKind::Case) return false;
  selected = SelectedCase{node, CaseTree::TextOf(node->parent()), CaseTree::TextOf(node)};
  return true;
}

QTreeWidgetItem* CaseTreeCommands::SelectedCategory() const {
  QTreeWidgetItem* node = tree_.currentItem();
  return node && CaseTree::KindOf(node) == CaseTree::NodeKind::Category ? node : nullptr;
}

bool CaseTreeCommands::ReadSelectedCase(SelectedCase& selected, CaseRecord& record) {
  if (!FindSelectedCase(selected)) return false;
  if (store_.ReadCase(selected.category, selected.name, record)) return true;
  dialogs_.Show(CaseTreeModel::ReadFailed());
  return false;
}

void CaseTreeCommands::OpenTreeNode() {
  QTreeWidgetItem* node = tree_.currentItem();
  if (!node) return;
  if (CaseTree::KindOf(node) == CaseTree::NodeKind::Case) {
    OpenCase();
  } else if (CaseTree::KindOf(node) == CaseTree::NodeKind::File) {
    currentFile_ = tree_.FileListNode()->indexOfChild(node);
    ShowFileCases();
  }
}

void CaseTreeCommands::PrepareTreeMenu() {
  QTreeWidgetItem* node = tree_.currentItem();
  if (!node) return;
  tree_.ApplyMenu(CaseTreeModel::MenuFor(CaseTree::KindOf(node)));
  if (CaseTree::KindOf(node) != CaseTree::NodeKind::Case) return;
  std::vector<std::string> categories;
  for (int i = 0; i < tree_.RecordsNode()->childCount(); ++i)
    categories.push_back(CaseTree::TextOf(tree_.RecordsNode()->child(i)));
  tree_.SetMoveTargets(CaseTreeModel::MoveTargets(categories, CaseTree::TextOf(node->parent())));
}

// --- cases ----------------------------------------------------------------------

void CaseTreeCommands::OpenCase() {
  SelectedCase selected;
  CaseRecord record;
  if (!ReadSelectedCase(selected, record)) return;
  panel_.LoadCase(record);
  chart_.CastChart();
}

void CaseTreeCommands::EditCaseNote() {
  SelectedCase selected;
  CaseRecord record;
  if (!ReadSelectedCase(selected, record)) return;
  CaseNoteDialog dialog(record.note, dialogs_, &window_);
  dialog.exec();
  if (!dialog.Saved()) return;
  // The case is rewritten in its place: it is never missing on the way.
  record.note = dialog.Note();
  if (!store_.ReplaceCase(selected.category, selected.name, record)) {
    dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  dialogs_.Show(CaseTreeModel::NoteSaved());
}

void CaseTreeCommands::RenameCase() {
  SelectedCase selected;
  if (!FindSelectedCase(selected)) return;
  const std::optional<std::string> name =
      AskName(dialogs_, CaseTreeModel::kRenameCasePrompt, selected.name, &CaseTreeModel::CheckCaseName);
  if (!name) return;
  if (!store_.RenameCase(selected.category, selected.name, *name)) {
    dialogs_.Show(store_.CaseExists(selected.category, *name) ? CaseTreeModel::CaseNameTaken()
                                                              : CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  selected.node->setText(0, Q(*name));
}

void CaseTreeCommands::DeleteCase() {
  SelectedCase selected;
  if (!FindSelectedCase(selected)) return;
  if (dialogs_.ShowMessage(CaseTreeModel::DeleteCaseQuestion(selected.category, selected.name), DialogButtons::YesNo,
                           DialogButton::No) != DialogButton::Yes)
    return;
  // A case already gone leaves the tree too; one the store could not delete
  // stays, with the reason.
  if (!store_.DeleteCase(selected.category, selected.name) && !store_.LastError().empty()) {
    dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  delete selected.node;
}

void CaseTreeCommands::MoveCase(int category) {
  SelectedCase selected;
  QTreeWidgetItem* target = tree_.RecordsNode()->child(category);
  if (!FindSelectedCase(selected) || !target) return;
  const std::string to = CaseTree::TextOf(target);
  if (!store_.MoveCase(selected.category, selected.name, to)) {
    if (store_.CaseExists(to, selected.name))
      dialogs_.Show(CaseTreeModel::MoveRefused(to));
    else if (!store_.LastError().empty())
      dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
    else
      dialogs_.Show(CaseTreeModel::ReadFailed());
    return;
  }
  delete selected.node;
  tree_.AddCaseNode(target, selected.name);
}

// --- categories -----------------------------------------------------------------

void CaseTreeCommands::AddCategory() {
  if (!tree_.currentItem()) return;
  const std::optional<std::string> name =
      AskName(dialogs_, CaseTreeModel::kAddCategoryPrompt, "", &CaseTreeModel::CheckCategoryName);
  if (!name) return;
  if (!store_.AddCategory(*name)) {
    std::vector<std::string> categories;
    const bool refused = store_.FindCategory(*name) >= 0 ||
                         (store_.ListCategories(categories) && categories.size() >= CaseStore::kMaxCategories);
    dialogs_.Show(refused ? CaseTreeModel::CategoryRefused() : CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  tree_.AddCategoryNode(*name);
}

void CaseTreeCommands::RenameCategory() {
  QTreeWidgetItem* node = SelectedCategory();
  if (!node) return;
  const std::string old = CaseTree::TextOf(node);
  const std::optional<std::string> name =
      AskName(dialogs_, CaseTreeModel::kRenameCategoryPrompt, old, &CaseTreeModel::CheckCategoryName);
  if (!name) return;
  if (!store_.RenameCategory(old, *name)) {
    dialogs_.Show(store_.FindCategory(*name) >= 0 ? CaseTreeModel::CategoryNameTaken()
                                                  : CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  node->setText(0, Q(*name));
}

void CaseTreeCommands::DeleteCategory() {
  QTreeWidgetItem* node = SelectedCategory();
  if (!node) return;
  const std::string name = CaseTree::TextOf(node);
  if (dialogs_.ShowMessage(CaseTreeModel::DeleteCategoryQuestion(name), DialogButtons::YesNo, DialogButton::No) !=
      DialogButton::Yes)
    return;
  if (!store_.DeleteCategory(name) && !store_.LastError().empty()) {
    dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  delete node;
}

void CaseTreeCommands::RenameSelected() {
  if (SelectedCategory())
    RenameCategory();
  else
    RenameCase();
}

void CaseTreeCommands::DeleteSelected() {
  if (SelectedCategory())
    DeleteCategory();
  else
    DeleteCase();
}

// --- saving the chart -----------------------------------------------------------

void CaseTreeCommands::SaveChartAsCase() {
  if (!chart_.LastCastSucceeded()) {
    dialogs_.Show(CaseTreeModel::NeedCast());
    return;
  }
  std::vector<std::string> categories;
  if (!store_.ListCategories(categories) && !store_.LastError().empty()) {
    dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
    return;
  }
  SaveCaseDialog dialog(categories, dialogs_, &window_);
  if (!dialog.Ask()) return;
  StoreChartAsCase(dialog.Category(), dialog.Note());
}

void CaseTreeCommands::StoreChartAsCase(const std::string& category, const std::string& note) {
  using Result = CaseStore::AddResult;
  CaseRecord record = chart_.CaseToSave();
  record.note = note;
  const std::string name = chart_.CaseToSave().name;
  // Set by the store only when the case went to (or was found in) a file
  // other than the one the tree shows.
  constexpr int kSameFile = -2;
  int file = kSameFile;
  switch (store_.AddCase(category, name, record, file)) {
    case Result::Added:
      if (QTreeWidgetItem* node = tree_.FindCategory(category)) {
        node->setExpanded(true);
        tree_.ShowNode(tree_.AddCaseNode(node, name));
      }
      return;
    case Result::Duplicate: {
      // Found in the file that takes over from a full one, the case is
      // overwritten there and the tree shows that file, as the store does.
      const bool elsewhere = file != kSameFile;
      if (dialogs_.ShowMessage(CaseTreeModel::OverwriteQuestion(), DialogButtons::YesNo) != DialogButton::Yes) {
        if (elsewhere) store_.Select(currentFile_);
        return;
      }
      if (!store_.ReplaceCase(category, name, record)) {
        dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
        if (elsewhere) store_.Select(currentFile_);
        return;
      }
      if (elsewhere) {
        currentFile_ = file;
        ShowFileCases();
      }
      tree_.ShowNode(tree_.FindCase(category, name));
      return;
    }
    case Result::AddedToNewFile:
      tree_.AddFileNode();
      [[fallthrough]];
    case Result::AddedToOtherFile:
      currentFile_ = file;
      ShowFileCases();
      tree_.ShowNode(tree_.FindCase(category, name));
      return;
    case Result::CategoryRefused:
      dialogs_.Show(CaseTreeModel::FullFileRefused());
      store_.Select(currentFile_);
      return;
    case Result::Failed:
      dialogs_.Show(CaseTreeModel::StoreFailure(store_.LastError()));
      // The tree shows again what the file holds.
      ShowFileCases();
      return;
  }
}

// --- the whole store ------------------------------------------------------------

void CaseTreeCommands::ImportDataFiles() {
  if (dialogs_.ShowMessage(StoreTransfer::ImportQuestion(), DialogButtons::YesNo, DialogButton::No) !=
      DialogButton::Yes)
    return;
  const std::optional<std::string> folder = dialogs_.AskFolder(StoreTransfer::kImportFolderCaption, "");
  if (!folder) return;
  const StoreTransfer::Outcome outcome = StoreTransfer::Import(*folder, store_.Folder());
  dialogs_.Show(outcome.message);
  // The open store and the tree no longer match the disk: the program ends.
  if (outcome.ok) window_.close();
}

void CaseTreeCommands::ExportDataFiles() {
  const std::optional<std::string> folder = dialogs_.AskFolder(StoreTransfer::kExportFolderCaption, "");
  if (!folder) return;
  const std::string& data = store_.Folder();
  if (StoreTransfer::IsSameFolder(*folder, data)) {
    dialogs_.Show(StoreTransfer::SameFolderRefused());
    return;
  }
  if (StoreTransfer::HasIndex(*folder) &&
      dialogs_.ShowMessage(StoreTransfer::ReplaceIndexQuestion(), DialogButtons::YesNo) != DialogButton::Yes)
    return;
  dialogs_.Show(StoreTransfer::Export(data, *folder).message);
}

void CaseTreeCommands::ClearDataFiles() {
  for (const Message& question : {StoreTransfer::ClearQuestion(), StoreTransfer::ClearConfirmation()})
    if (dialogs_.ShowMessage(question, DialogButtons::YesNo, DialogButton::No) != DialogButton::Yes) return;
  std::string backup;
  if (!store_.ClearAll(CaseStore::Removal::MoveToBackup, &backup)) {
    dialogs_.Show(CaseTreeModel::StoreFailure("清除没有完成,数据文件没有改变。\n" + store_.LastError()));
    return;
  }
  dialogs_.Show(StoreTransfer::Cleared(backup));
  window_.close();
}
