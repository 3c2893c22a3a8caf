#pragma once
// The tables of the database file, numbered as the program addresses them, with their
// names and the three-letter prefix that starts every column name of the table.

#include <QString>

namespace vudad {

// Persisted ordinals: never reorder.
enum TDBTables : int {
  tblnone = 0,
  tblDBheader,
  tblDBcounters,
  tblDBdefs,
  tblDBgemeenten,
  tblDBinstanties,
  tblDBadded,
  tblDBaddedEx,
  tblBSgeboorten,
  tblBShuwelijken,
  tblBSoverlijden,
  tblPRdopen,
  tblPRtrouwen,
  tblPRbegraven,
  tblDBpartners,
  tblDBpersonen,
  tblDBnotities,
  tblDBopmerkingen,
  tblDBverbanden,
  tblDBmicrofilms,
  tblDBgrootouders,
  tblDBgrenzen,
  tblDBaanpassingen,
  tblDBverzamelingen,
  tblDBOvlBerichten,
  tblIMrouwbrieven,
  tblIMbidprenten,
  tblDBbronnen,
  tblDBErkenningen,
};
inline constexpr int kTableCount = 29;

// The table's name in the database ("BSgeboorten"); empty for an ordinal out of range.
QString TableName(TDBTables table);
// The three-letter column prefix ("geb"); empty for an ordinal out of range.
QString TablePrefix(TDBTables table);
// The markers around the table's statements in the creation script: prefix + "+" / "-".
QString TableBeginMarker(TDBTables table);
QString TableEndMarker(TDBTables table);

}  // namespace vudad
