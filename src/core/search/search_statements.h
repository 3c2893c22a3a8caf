#pragma once
// The statements of the last search, in order, after one metadata line per municipality the
// person chose ("#" id "=" name) and per registry office a statement names by its id ("#I" id
// "=" name), so that the search can be saved and run again on a database whose
// municipalities and offices are checked against those lines.

#include <QStringList>

namespace vudad {

class SearchStatements {
 public:
  void Clear() { lines_.clear(); }
  // "#5=Aalst".
  void AddGemeente(int gemID, const QString& name) {
    lines_.append(QLatin1Char('#') + QString::number(gemID) + QLatin1Char('=') + name);
  }
  // "#I4=Rouwbrieven Vlaanderen:Reeks A".
  void AddInstantie(int insID, const QString& name) {
    lines_.append(QStringLiteral("#I") + QString::number(insID) + QLatin1Char('=') + name);
  }
  // A metadata line as a saved search holds it ("#..."), already checked.
  void AddMetadata(const QString& line) { lines_.append(line); }
  // A statement that fills the grid.
  void AddStatement(const QString& sql) { lines_.append(sql); }
  const QStringList& Lines() const { return lines_; }
  // The statements without the metadata lines.
  QStringList Statements() const;

 private:
  QStringList lines_;
};

inline QStringList SearchStatements::Statements() const {
  QStringList out;
  for (const QString& l : lines_)
    if (!l.startsWith(QLatin1Char('#'))) out.append(l);
  return out;
}

}  // namespace vudad
