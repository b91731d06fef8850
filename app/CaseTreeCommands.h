// The case tree's commands and the store's: opening a file node or a case,
// the tree's pop-up menu (and F2 and Delete on its nodes), saving the last
// cast as a case, and "导入数据文件", "导出数据文件" and "清除数据文件".
//
// The commands own the case store of the data folder. The tree only shows;
// the rules, the prompts and the messages are CaseTreeModel's and
// StoreTransfer's, and every change is the store's: a command carries it out
// and then shows its result in the tree, or shows why the store refused.
#pragma once

#include <QObject>
#include <string>

#include "store/CaseStore.h"

class BirthPanel;
class CaseTree;
class ChartCommands;
class QLabel;
class QTreeWidgetItem;
class QWidget;
class UserDialogs;

class CaseTreeCommands : public QObject {
  Q_OBJECT

 public:
  // The store in `dataFolder`. Opening a case loads it into `panel` and casts
  // it with `chart`, whose last cast is what saving stores. `statusText`
  // says why a store cannot be read; `window` parents the dialogs and is
  // closed after an import or a clearing. Everything given must outlive the
  // commands.
  CaseTreeCommands(const std::string& dataFolder, UserDialogs& dialogs, CaseTree& tree, BirthPanel& panel,
                   ChartCommands& chart, QLabel& statusText, QWidget& window);

  // The store file the tree shows; -1 the newest.
  int CurrentFile() const { return currentFile_; }

  // Stores the last cast as a case of `category` with `note` (as stored),
  // as the save command does after its dialog, and shows it in the tree.
  void StoreChartAsCase(const std::string& category, const std::string& note);

 public slots:
  // The whole tree from the store (at start): the file nodes and the newest
  // file's categories and cases.
  void BuildCaseTree();
  // The categories and cases of the file shown.
  void ShowFileCases();

  // A double click: a file node shows that file, a case is opened.
  void OpenTreeNode();
  // Before the pop-up menu shows: which commands apply to the node, and the
  // targets of 移动到.
  void PrepareTreeMenu();
  void OpenCase();
  void EditCaseNote();
  void RenameCase();
  void DeleteCase();
  // 移动到 the category at place `category` under 占星记录.
  void MoveCase(int category);
  void AddCategory();
  void RenameCategory();
  void DeleteCategory();
  // F2 and Delete: the category's command on a category, else the case's.
  void RenameSelected();
  void DeleteSelected();

  // 保存命例 (the menu item and the chart page's button).
  void SaveChartAsCase();
  // 导入数据文件, 导出数据文件, 清除数据文件.
  void ImportDataFiles();
  void ExportDataFiles();
  void ClearDataFiles();

 private:
  // The case selected in the tree: its node, category and name.
  struct SelectedCase {
    QTreeWidgetItem* node = nullptr;
    std::string category;
    std::string name;
  };
  bool FindSelectedCase(SelectedCase& selected) const;
  QTreeWidgetItem* SelectedCategory() const;
  // Reads the selected case; shows why when it cannot.
  bool ReadSelectedCase(SelectedCase& selected, CaseRecord& record);

  UserDialogs& dialogs_;
  CaseTree& tree_;
  BirthPanel& panel_;
  ChartCommands& chart_;
  QLabel& statusText_;
  QWidget& window_;
  CaseStore store_;
  int currentFile_ = -1;
};
