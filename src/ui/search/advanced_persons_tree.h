#pragma once
// PersonenLijst of the window "Geavanceerd zoeken": a two-column property tree with, per
// person, a bold header "Persoon n" and the rows "Familienaam" (with its "Instructie" and the
// person selector), "Voornaam" (likewise) and "Rol in de akte". It is a view over the
// persons of the core's request: edits go straight into it, and the tree is built anew from
// it after every change of the list.

#include <QTreeWidget>

#include "advsearch/adv_search_request.h"

class QComboBox;
class QLineEdit;

namespace vudad {

class AdvPersonsTree : public QTreeWidget {
  Q_OBJECT

 public:
  explicit AdvPersonsTree(QWidget* parent = nullptr);

  // Shows the persons of `request` (null: none) with the roles of its record type.
  void ShowPersons(AdvSearchRequest* request);
  // The person (0-based) that holds the current row, or -1.
  int CurrentPerson() const;

  // The editors of person `number` (1-based), named "Familienaam2", "FamilienaamInstructie2",
  // "FamilienaamPersoon2", "Voornaam2", ..., "Rol2"; null when there is no such person.
  QLineEdit* NameEdit(int number, bool firstName) const;
  QComboBox* OperatorBox(int number, bool firstName) const;
  QComboBox* SelectorBox(int number, bool firstName) const;
  QComboBox* RoleBox(int number) const;

 protected:
  // Ctrl+E expands and Ctrl+C collapses the selected item.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void AddPerson(int index);
  void AddNameRows(QTreeWidgetItem* person, int index, bool firstName);

  // The editors of each person, in list order (the tree's own widgets; replaced together with
  // the rows).
  struct Editors {
    QLineEdit* name[2] = {};
    QComboBox* op[2] = {};
    QComboBox* selector[2] = {};
    QComboBox* role = nullptr;
  };
  const Editors* EditorsOf(int number) const;

  AdvSearchRequest* request_ = nullptr;
  QList<Editors> editors_;
};

}  // namespace vudad
