#include "app/CaseTree.h"
#include "app/WidgetKit.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <set>

namespace {

constexpr int kKindRole = Qt::UserRole;

// A menu caption shows "&" as it is, never as the mark of a shortcut letter.
QString PlainCaption(const std::string& text) { return Q(text).replace(u'&', QStringLiteral("&&")); }

}  // namespace

CaseTree::CaseTree(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  // The column as wide as its texts: a scroll bar only when the tree is
  // narrower than they are.
  header()->setStretchLastSection(false);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // Narrow steps, so that a case three levels down fits the tree's usual width.
  setIndentation(12);
  setContextMenuPolicy(Qt::CustomContextMenu);

  menu_ = new QMenu(this);
  openCaseAction = menu_->addAction(Q("排盘"));
  caseNoteAction = menu_->addAction(Q("附加信息"));
  renameCaseAction = menu_->addAction(Q("修改姓名"));
  deleteCaseAction = menu_->addAction(Q("删除记录"));
  moveMenu_ = new QMenu(Q("移动到"), menu_);
  moveCaseAction = menu_->addMenu(moveMenu_);
  menu_->addSeparator();
  addCategoryAction = menu_->addAction(Q("增加类别"));
  renameCategoryAction = menu_->addAction(Q("修改类名"));
  deleteCategoryAction = menu_->addAction(Q("删除类别"));
  ApplyMenu(CaseTreeModel::StartMenu());
  // A right click chooses the node under the mouse first, so that the menu
  // always acts on the node the user clicked.
  connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (QTreeWidgetItem* node = itemAt(at)) setCurrentItem(node);
    menu_->popup(viewport()->mapToGlobal(at));
  });

  ResetRoot();
}

QTreeWidgetItem* CaseTree::AddNode(QTreeWidgetItem* parent, const std::string& text, NodeKind kind) {
  auto* node =
      parent ? new QTreeWidgetItem(parent, QStringList{Q(text)}) : new QTreeWidgetItem(this, QStringList{Q(text)});
  node->setData(0, kKindRole, static_cast<int>(kind));
  return node;
}

void CaseTree::ResetRoot() {
  clear();
  root_ = AddNode(nullptr, CaseTreeModel::RootText(), NodeKind::Root);
  fileList_ = AddNode(root_, CaseTreeModel::FileListText(), NodeKind::FileList);
  records_ = AddNode(root_, CaseTreeModel::RecordsText(), NodeKind::Records);
}

void CaseTree::ShowFiles(int count) {
  qDeleteAll(fileList_->takeChildren());
  for (int i = 0; i < count; ++i) AddFileNode();
}

QTreeWidgetItem* CaseTree::AddFileNode() {
  return AddNode(fileList_, CaseTreeModel::FileNodeText(fileList_->childCount() + 1), NodeKind::File);
}

void CaseTree::ShowCategories(const std::vector<CaseCategory>& categories) {
  std::set<QString> expanded;
  for (int i = 0; i < records_->childCount(); ++i)
    if (records_->child(i)->isExpanded()) expanded.insert(records_->child(i)->text(0));
  setUpdatesEnabled(false);
  qDeleteAll(records_->takeChildren());
  QList<QTreeWidgetItem*> nodes;
  nodes.reserve(static_cast<qsizetype>(categories.size()));
  for (const CaseCategory& category : categories) {
    auto* node = new QTreeWidgetItem(QStringList{Q(category.name)});
    node->setData(0, kKindRole, static_cast<int>(NodeKind::Category));
    for (const std::string& name : category.caseNames) AddNode(node, name, NodeKind::Case);
    nodes.append(node);
  }
  records_->addChildren(nodes);
  for (QTreeWidgetItem* node : nodes)
    if (expanded.count(node->text(0))) node->setExpanded(true);
  setUpdatesEnabled(true);
}

QTreeWidgetItem* CaseTree::AddCategoryNode(const std::string& name) {
  return AddNode(records_, name, NodeKind::Category);
}

QTreeWidgetItem* CaseTree::AddCaseNode(QTreeWidgetItem* category, const std::string& name) {
  return AddNode(category, name, NodeKind::Case);
}

QTreeWidgetItem* CaseTree::FindCategory(const std::string& name) const {
  for (int i = 0; i < records_->childCount(); ++i)
    if (TextOf(records_->child(i)) == name) return records_->child(i);
  return nullptr;
}

QTreeWidgetItem* CaseTree::FindCase(const std::string& category, const std::string& name) const {
  QTreeWidgetItem* parent = FindCategory(category);
  for (int i = 0; parent && i < parent->childCount(); ++i)
    if (TextOf(parent->child(i)) == name) return parent->child(i);
  return nullptr;
}

CaseTree::NodeKind CaseTree::KindOf(const QTreeWidgetItem* node) {
  return static_cast<NodeKind>(node->data(0, kKindRole).toInt());
}

std::string CaseTree::TextOf(const QTreeWidgetItem* node) { return node->text(0).toStdString(); }

void CaseTree::ShowNode(QTreeWidgetItem* node) {
  if (!node) return;
  for (QTreeWidgetItem* p = node->parent(); p; p = p->parent()) p->setExpanded(true);
  setCurrentItem(node);
  scrollToItem(node);
}

void CaseTree::ApplyMenu(const CaseTreeModel::MenuState& s) {
  openCaseAction->setEnabled(s.openCase);
  caseNoteAction->setEnabled(s.caseNote);
  renameCaseAction->setEnabled(s.renameCase);
  deleteCaseAction->setEnabled(s.deleteCase);
  moveCaseAction->setEnabled(s.moveCase);
  addCategoryAction->setEnabled(s.addCategory);
  renameCategoryAction->setEnabled(s.renameCategory);
  deleteCategoryAction->setEnabled(s.deleteCategory);
}

void CaseTree::SetMoveTargets(const std::vector<CaseTreeModel::MoveTarget>& targets) {
  moveMenu_->clear();
  for (const CaseTreeModel::MoveTarget& t : targets) moveMenu_->addAction(PlainCaption(t.name))->setData(t.index);
}

void CaseTree::keyPressEvent(QKeyEvent* event) {
  QTreeWidgetItem* node = currentItem();
  const bool named = node && (KindOf(node) == NodeKind::Case || KindOf(node) == NodeKind::Category);
  if (named && event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    emit renameKeyPressed();
    return;
  }
  if (named && event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
    emit deleteKeyPressed();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}
