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
  const Result<std::vector<std::string>> files = store_.ListFiles();
  if (!files) statusText_.setText(Q(files.Message()));
  tree_.ShowFiles(files ? static_cast<int>(files->size()) : 0);
  currentFile_ = CaseStore::kNewestFile;
  ShowFileCases();
}

void CaseTreeCommands::ShowFileCases() {
  const Result<std::vector<CaseCategory>> categories = store_.ListCaseCategories(currentFile_);
  // A store that cannot be read shows no categories and says why below.
  if (!categories) statusText_.setText(Q(categories.Message()));
  tree_.ShowCategories(categories ? *categories : std::vector<CaseCategory>());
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
  Result<CaseRecord> read = store_.ReadCase(currentFile_, selected.category, selected.name);
  if (!read) {
    dialogs_.Show(CaseTreeModel::ReadFailed());
    return false;
  }
  record = std::move(read).Value();
  return true;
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
  if (const Status replaced = store_.ReplaceCase(currentFile_, selected.category, selected.name, record); !replaced) {
    dialogs_.Show(CaseTreeModel::StoreFailure(replaced.Message()));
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
  if (const Status renamed = store_.RenameCase(currentFile_, selected.category, selected.name, *name); !renamed) {
    dialogs_.Show(renamed.Code() == StatusCode::NameTaken ? CaseTreeModel::CaseNameTaken()
                                                          : CaseTreeModel::StoreFailure(renamed.Message()));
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
  const Status deleted = store_.DeleteCase(currentFile_, selected.category, selected.name);
  if (!deleted && deleted.Code() != StatusCode::NotFound) {
    dialogs_.Show(CaseTreeModel::StoreFailure(deleted.Message()));
    return;
  }
  delete selected.node;
}

void CaseTreeCommands::MoveCase(int category) {
  SelectedCase selected;
  QTreeWidgetItem* target = tree_.RecordsNode()->child(category);
  if (!FindSelectedCase(selected) || !target) return;
  const std::string to = CaseTree::TextOf(target);
  if (const Status moved = store_.MoveCase(currentFile_, selected.category, selected.name, to); !moved) {
    if (moved.Code() == StatusCode::NameTaken)
      dialogs_.Show(CaseTreeModel::MoveRefused(to));
    else if (moved.Code() == StatusCode::NotFound)
      dialogs_.Show(CaseTreeModel::ReadFailed());
    else
      dialogs_.Show(CaseTreeModel::StoreFailure(moved.Message()));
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
  if (const Status added = store_.AddCategory(currentFile_, *name); !added) {
    const bool refused = added.Code() == StatusCode::NameTaken || added.Code() == StatusCode::TableFull;
    dialogs_.Show(refused ? CaseTreeModel::CategoryRefused() : CaseTreeModel::StoreFailure(added.Message()));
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
  if (const Status renamed = store_.RenameCategory(currentFile_, old, *name); !renamed) {
    dialogs_.Show(renamed.Code() == StatusCode::NameTaken ? CaseTreeModel::CategoryNameTaken()
                                                          : CaseTreeModel::StoreFailure(renamed.Message()));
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
  // A category already gone leaves the tree too.
  const Status deleted = store_.DeleteCategory(currentFile_, name);
  if (!deleted && deleted.Code() != StatusCode::NotFound) {
    dialogs_.Show(CaseTreeModel::StoreFailure(deleted.Message()));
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
  const Result<std::vector<std::string>> categories = store_.ListCategories(currentFile_);
  if (!categories) {
    dialogs_.Show(CaseTreeModel::StoreFailure(categories.Message()));
    return;
  }
  SaveCaseDialog dialog(*categories, dialogs_, &window_);
  if (!dialog.Ask()) return;
  StoreChartAsCase(dialog.Category(), dialog.Note());
}

void CaseTreeCommands::StoreChartAsCase(const std::string& category, const std::string& note) {
  CaseRecord record = chart_.CaseToSave();
  record.note = note;
  const std::string name = chart_.CaseToSave().name;
  const CaseStore::AddOutcome added = store_.AddCase(currentFile_, category, name, record);
  // A full file hands new cases on: the case went to (or was found in)
  // another file than the one the tree shows.
  const bool elsewhere = added.handedOn;
  switch (added.status.Code()) {
    case StatusCode::Ok:
      if (!elsewhere) {
        if (QTreeWidgetItem* node = tree_.FindCategory(category)) {
          node->setExpanded(true);
          tree_.ShowNode(tree_.AddCaseNode(node, name));
        }
        return;
      }
      if (added.newFile) tree_.AddFileNode();
      currentFile_ = added.newFile ? CaseStore::kNewestFile : added.file;
      ShowFileCases();
      tree_.ShowNode(tree_.FindCase(category, name));
      return;
    case StatusCode::NameTaken: {
      // Found where the case would go, in this file or the one that takes
      // over from it when it is full: overwritten there on yes, and the tree
      // shows that file.
      if (dialogs_.ShowMessage(CaseTreeModel::OverwriteQuestion(), DialogButtons::YesNo) != DialogButton::Yes) return;
      if (const Status replaced = store_.ReplaceCase(added.file, category, name, record); !replaced) {
        dialogs_.Show(CaseTreeModel::StoreFailure(replaced.Message()));
        return;
      }
      if (elsewhere) {
        currentFile_ = added.file;
        ShowFileCases();
      }
      tree_.ShowNode(tree_.FindCase(category, name));
      return;
    }
    case StatusCode::TableFull:
      dialogs_.Show(CaseTreeModel::FullFileRefused());
      return;
    default:
      dialogs_.Show(CaseTreeModel::StoreFailure(added.status.Message()));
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
  const Result<std::string> backup = store_.ClearAll(CaseStore::Removal::MoveToBackup);
  if (!backup) {
    dialogs_.Show(CaseTreeModel::StoreFailure("清除没有完成,数据文件没有改变。\n" + backup.Message()));
    return;
  }
  dialogs_.Show(StoreTransfer::Cleared(*backup));
  window_.close();
}
