#include "import/person_halves.h"

namespace vudad {

bool PersonHalves::IsHalf(TFieldDetails layout) { return layout == fdName_f || IsSurnameDetail(layout); }

void PersonHalves::Add(TExcelField field, TFieldDetails layout, const QString& surname, const QString& firstNames,
                       std::vector<Person>& out) {
  const bool first = layout == fdName_f;
  auto it = pending_.find(field);
  if (it != pending_.end() && it->second.first != first) {
    // The other half of the person met before: one person.
    Person p{field, first ? it->second.surname : surname, first ? firstNames : it->second.firstNames};
    pending_.erase(it);
    if (!p.surname.isEmpty() || !p.firstNames.isEmpty()) out.push_back(p);
    return;
  }
  if (it != pending_.end()) {
    // A second half of the same kind: the one before had no partner half.
    if (!it->second.surname.isEmpty() || !it->second.firstNames.isEmpty())
      out.push_back({field, it->second.surname, it->second.firstNames});
    it->second = {first, surname, firstNames};
    return;
  }
  pending_.emplace(field, Pending{first, surname, firstNames});
}

void PersonHalves::Flush(std::vector<Person>& out) {
  for (const auto& [field, p] : pending_)
    if (!p.surname.isEmpty() || !p.firstNames.isEmpty()) out.push_back({TExcelField(field), p.surname, p.firstNames});
  pending_.clear();
}

}  // namespace vudad
