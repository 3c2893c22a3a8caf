#pragma once
// Test helper: a small workbook made in memory from rows of texts (the first row holds the
// column names), with fill colours on chosen cells, and the import source over it.

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

#include "import/excel_type.h"
#include "import/import_source.h"
#include "workbook/workbook.h"

namespace vudad::test {

class ImportWorkbook {
 public:
  // `fills` maps (data row, column), both 0-based, to a colour.
  explicit ImportWorkbook(const QList<QStringList>& rows, const QHash<QPair<int, int>, Rgb>& fills = {}) {
    wb_.sheets.emplace_back(wb_.shared, QStringLiteral("Blad1"));
    SheetBuilder b(wb_.sheets[0], 100000, 100);
    QHash<Rgb, std::uint32_t> styles;
    wb_.shared->styles.push_back({});
    for (int r = 0; r < rows.size(); ++r) {
      for (int c = 0; c < rows[r].size(); ++c) {
        std::uint32_t style = 0;
        if (r > 0 && fills.contains({r - 1, c})) {
          const Rgb colour = fills.value({r - 1, c});
          if (!styles.contains(colour)) {
            styles.insert(colour, std::uint32_t(wb_.shared->styles.size()));
            wb_.shared->styles.push_back({0, colour});
          }
          style = styles.value(colour);
        }
        const QString& text = rows[r][c];
        if (!text.isEmpty())
          b.Add(r + 1, c + 1, TextCell(wb_.shared->strings.Add(text), style));
        else if (style != 0)
          b.Add(r + 1, c + 1, BlankCell(style));
      }
    }
    b.Finish();
    names_ = rows.value(0);
    count_ = int(rows.size()) - 1;
  }

  // The source of a workbook of `type` whose columns have these meanings (and the names of
  // the first row); `indexed` chooses the standard routine.
  ImportSource Source(int type, const QList<TExcelExtField>& fields, bool indexed) const {
    ImportSource s;
    s.sheet = &wb_.sheets[0];
    s.firstRow = 2;
    s.recordCount = count_;
    s.firstCol = 1;
    s.fieldNames = names_;
    s.fields = fields;
    s.excelType = type;
    s.excelInstantie = ExcelInstantieOfType(type);
    s.indexed = indexed;
    s.userFormat = !indexed;
    s.fileName = QStringLiteral("/data/werk/") + ExcelTypeName(type) + QStringLiteral(".xlsx");
    return s;
  }

 private:
  Workbook wb_;
  QStringList names_;
  int count_ = 0;
};

// Meanings without details, as the automatic recognition gives them.
inline QList<TExcelExtField> Fields(std::initializer_list<TExcelField> fields) {
  QList<TExcelExtField> out;
  for (const TExcelField f : fields) out.append({f, fdUndefined});
  return out;
}

}  // namespace vudad::test
