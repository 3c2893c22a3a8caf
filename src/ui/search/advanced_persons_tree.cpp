/*
 * Builds and edits the person rows of an advanced-search request in place. ShowPersons drops all
 * rows and editors and rebuilds them from the request's person list. Every editor writes its
 * changes straight back into its person through a lambda that captures the person's 0-based index.
 * Each tree item stores that index under Qt::UserRole, so CurrentPerson works from any depth, and
 * editors_ keeps each person's widgets so callers can reach them by 1-based number. The request
 * pointer is borrowed, and the tree has to be rebuilt after the list changes so the captured
 * indices match the persons again.
 */
#include "search/advanced_persons_tree.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "advsearch/adv_roles.h"

namespace vudad {

namespace {

// Builds object names such as "Rol2" from a stem and a 1-based number.
QString Name(const char* stem, int number) { return QLatin1String(stem) + QString::number(number); }

// Refills a person selector with the choices the request offers for person `index`; when there are
// none, it holds only the kNiemand entry. The item whose data equals `current` becomes current,
// and when findData gives −1 the first item is taken.
void FillSelector(QComboBox* box, const AdvSearchRequest& r, int index, int current) {
  box->clear();
  const QList<int> choices = SelectorChoices(r, index);
  if (choices.isEmpty()) box->addItem(SelectorText(kNiemand), kNiemand);
  for (int n : choices) box->addItem(SelectorText(n), n);
  box->setCurrentIndex(std::max(0, box->findData(current)));
}

// Only these two operators compare against another person, so only they show the selector.
bool ShowsSelector(int op) { return op == noIdentiekAan || op == noVerschillendVan; }

}  // namespace

AdvPersonsTree::AdvPersonsTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("PersonenLijst"));
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  header()->setStretchLastSection(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
}

void AdvPersonsTree::ShowPersons(AdvSearchRequest* request) {
  request_ = request;
  // Clearing editors_ together with the items keeps it in step with the rebuilt rows; a null
  // request leaves the tree empty.
  editors_.clear();
  clear();
  if (!request_) return;
  editors_.resize(request_->persons.size());
  for (int i = 0; i < request_->persons.size(); ++i) AddPerson(i);
  expandAll();
}

void AdvPersonsTree::AddPerson(int index) {
  AdvPerson& p = request_->persons[index];
  const int number = index + 1;
  // Headers are numbered from 1, while the stored index is 0-based.
  auto* head = new QTreeWidgetItem(this, QStringList{QStringLiteral("Persoon ") + QString::number(number)});
  QFont bold = head->font(0);
  bold.setBold(true);
  head->setFont(0, bold);
  head->setFirstColumnSpanned(true);
  // Every item, down to the operator rows, stores the person index, so CurrentPerson needs no walk
  // to the parent.
  head->setData(0, Qt::UserRole, index);

  // Last name first, then first name, so the rows read Familienaam, Voornaam, Rol in de akte.
  AddNameRows(head, index, false);
  AddNameRows(head, index, true);

  auto* roleItem = new QTreeWidgetItem(head, QStringList{QStringLiteral("Rol in de akte")});
  roleItem->setData(0, Qt::UserRole, index);
  auto* roles = new QComboBox(this);
  roles->setObjectName(Name("Rol", number));
  QList<int> offered = AdvRolesOfType(request_->kind);
  // A role kept from another record type stays visible; the search refuses it.
  if (!offered.contains(p.role)) offered.append(p.role);
  for (int role : offered) roles->addItem(RoleName(role), role);
  // The role is always in the list at this point, so findData cannot give −1. The signal is
  // connected after this line, so setting the start value writes nothing back.
  roles->setCurrentIndex(roles->findData(p.role));
  connect(roles, &QComboBox::currentIndexChanged, this, [this, index, roles] {
    // The size check keeps the lambda of a removed person from writing past the list before the
    // tree is rebuilt.
    if (request_ && index < request_->persons.size()) request_->persons[index].role = roles->currentData().toInt();
  });
  setItemWidget(roleItem, 1, roles);
  editors_[index].role = roles;
}

void AdvPersonsTree::AddNameRows(QTreeWidgetItem* head, int index, bool firstName) {
  AdvPerson& p = request_->persons[index];
  const int number = index + 1;
  const char* stem = firstName ? "Voornaam" : "Familienaam";
  auto* nameItem = new QTreeWidgetItem(head, QStringList{QLatin1String(stem)});
  nameItem->setData(0, Qt::UserRole, index);
  auto* edit = new QLineEdit(firstName ? p.firstName : p.lastName, this);
  edit->setObjectName(Name(stem, number));
  // Connected after the edit gets its start text, so building the row changes nothing in the
  // request.
  connect(edit, &QLineEdit::textChanged, this, [this, index, firstName](const QString& text) {
    if (!request_ || index >= request_->persons.size()) return;
    (firstName ? request_->persons[index].firstName : request_->persons[index].lastName) = text;
  });
  setItemWidget(nameItem, 1, edit);
  // The bool indexes the two slots: false (0) is the last name and true (1) the first name; op and
  // selector use the same order.
  editors_[index].name[firstName] = edit;

  auto* opItem = new QTreeWidgetItem(nameItem, QStringList{QStringLiteral("Instructie")});
  opItem->setData(0, Qt::UserRole, index);
  // The operator box and the selector share the value column through one container widget, each
  // taking half of its width.
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* ops = new QComboBox(row);
  ops->setObjectName(Name(firstName ? "VoornaamInstructie" : "FamilienaamInstructie", number));
  for (int op = 0; op < kNameOperatorCount; ++op) ops->addItem(NameOperatorName(op), op);
  const int op = firstName ? p.firstOp : p.lastOp;
  // An operator value that is not in the box falls back to the first entry.
  ops->setCurrentIndex(std::max(0, ops->findData(op)));
  auto* selector = new QComboBox(row);
  selector->setObjectName(Name(firstName ? "VoornaamPersoon" : "FamilienaamPersoon", number));
  FillSelector(selector, *request_, index, firstName ? p.firstRef : p.lastRef);
  // Visibility follows the stored operator now, and the chosen one through the lambda below.
  selector->setVisible(ShowsSelector(op));
  layout->addWidget(ops, 1);
  layout->addWidget(selector, 1);
  connect(ops, &QComboBox::currentIndexChanged, this, [this, index, firstName, ops, selector] {
    if (!request_ || index >= request_->persons.size()) return;
    const int chosen = ops->currentData().toInt();
    (firstName ? request_->persons[index].firstOp : request_->persons[index].lastOp) = chosen;
    selector->setVisible(ShowsSelector(chosen));
  });
  connect(selector, &QComboBox::currentIndexChanged, this, [this, index, firstName, selector] {
    // A cleared selector reports index −1, which is not written as a reference.
    if (!request_ || index >= request_->persons.size() || selector->currentIndex() < 0) return;
    (firstName ? request_->persons[index].firstRef : request_->persons[index].lastRef) =
        selector->currentData().toInt();
  });
  setItemWidget(opItem, 1, row);
  editors_[index].op[firstName] = ops;
  editors_[index].selector[firstName] = selector;
}

int AdvPersonsTree::CurrentPerson() const {
  const QTreeWidgetItem* item = currentItem();
  // Returns −1 when nothing is current; any row of a person, nested or not, gives that person's
  // index.
  return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

const AdvPersonsTree::Editors* AdvPersonsTree::EditorsOf(int number) const {
  // Number 2 gives editors_[1]; zero, negative numbers and numbers past the list give null.
  return number >= 1 && number <= editors_.size() ? &editors_[number - 1] : nullptr;
}

QLineEdit* AdvPersonsTree::NameEdit(int number, bool firstName) const {
  const Editors* e = EditorsOf(number);
  return e ? e->name[firstName] : nullptr;
}

QComboBox* AdvPersonsTree::OperatorBox(int number, bool firstName) const {
  const Editors* e = EditorsOf(number);
  return e ? e->op[firstName] : nullptr;
}

QComboBox* AdvPersonsTree::SelectorBox(int number, bool firstName) const {
  const Editors* e = EditorsOf(number);
  return e ? e->selector[firstName] : nullptr;
}

QComboBox* AdvPersonsTree::RoleBox(int number) const {
  const Editors* e = EditorsOf(number);
  return e ? e->role : nullptr;
}

void AdvPersonsTree::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl on its own counts, so Ctrl+Shift+E and the like reach the base class; without a
  // current item every key goes there too.
  if (event->modifiers() == Qt::ControlModifier && currentItem()) {
    if (event->key() == Qt::Key_E) {
      currentItem()->setExpanded(true);
      return;
    }
    if (event->key() == Qt::Key_C) {
      currentItem()->setExpanded(false);
      return;
    }
  }
  QTreeWidget::keyPressEvent(event);
}

}  // namespace vudad
