#pragma once
// A small database of aktes of every exported type for the export tests, made by SQL: a
// municipality with a civil registry and a parish, an In Memoriam series and a parish series
// in collections, tafels, and helpers to add aktes and the rows that hang on them.

#include <gtest/gtest.h>

#include <QVariant>
#include <initializer_list>
#include <utility>

#include "base/recording_port.h"
#include "model/akte_number.h"
#include "session/session.h"
#include "support/catalog_db.h"

namespace vudad::test {

using Values = std::initializer_list<std::pair<const char*, QVariant>>;

class ExportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    file.Gemeente(1, "Aalst", "AAL");
    file.Instantie(10, 1, "Aalst", "AAL", 1);
    file.Instantie(11, 2, "Aalst: Sint-Martinus", "AAL1", 1);
    file.Verzameling(1, "Kerkboeken", "V$KRK", 1);
    file.Instantie(12, 2, "Kerkboeken: Erpe", "AAL_PKRK%V$KRK", 1, {}, "2020-01-02 03:04:05", 1, 1);
    file.Verzameling(2, "Rouwbrieven Merovald", "V$RBR", 0);
    file.Instantie(13, 5, "Rouwbrieven Merovald:$Blanco$", "V$RBR_I", -1, {}, "2020-01-02 03:04:05", 2, 1);
    file.Tafel(1, 10, 1, "geboorten.xlsx", 0, 0);
    file.Tafel(2, 10, 3, "overlijdens.xlsx", 0, 0);
    file.Tafel(3, 12, 4, "kerkboek.xlsx", 0, 0);
    file.Counter("cntGemeenten", 1);
    file.Counter("cntInstanties", 13);
    file.Counter("cntAdded", 3);
    file.Counter("cntVerzamelingen", 2);
  }

  // A row of any table, from column names and values (null values stay NULL).
  void Row(const QString& table, Values values) {
    QStringList cols, vals;
    for (const auto& [col, v] : values) {
      cols << QString::fromLatin1(col);
      if (v.isNull()) vals << QStringLiteral("NULL");
      else if (v.typeId() == QMetaType::QString) vals << SqlQuote(v.toString());
      else vals << QString::number(v.toLongLong());
    }
    file.Exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), vals.join(',')));
  }

  static PackedAkteNr Nr(int year, int number, int letter = 0) { return EncodeAkteNr(CodeOfYear(year), 0, number, letter); }

  // Opens the database as the program does.
  void Open() { ASSERT_TRUE(session.OpenDatabase(port, file.path()).ok()) << port.errors.join('\n').toStdString(); }

  CatalogDb file;
  TempDir dir;
  RecordingPort port;
  Session session;
};

}  // namespace vudad::test
