#include "collections/tafel_properties.h"

#include "catalog/catalogs.h"
#include "base/messages.h"
#include "base/user_port.h"
#include "sql/database.h"
#include "model/record_type.h"
#include "workbench/grid_selection.h"
#include "workbench/overview_rows.h"

namespace vudad {

namespace {
// Indicator bit of a tafel: the two persons of a marriage are partner 1 and partner 2.
constexpr int kPartners = 2;
}  // namespace

std::optional<TafelProps> LoadTafelProps(const Catalogs& c, const TGridSelection& row) {
  if (row.idType != kIdTafel) return std::nullopt;
  const int p = c.tafels.Position(row.ID);
  if (p < 0) return std::nullopt;
  const TTafel& t = c.tafels.Tafel[p];
  TafelProps props;
  props.tflID = t.tflID;
  props.lokaliteit = t.tflLokaliteit;
  props.marriageEnabled = t.tflType == etHuwelijk || t.tflType == etTrouw;
  props.partners = props.marriageEnabled && (t.tflIndicators & kPartners);
  return props;
}

Status SaveTafelProps(UserPort& port, Database& db, Catalogs& c, const TafelProps& props) {
  QString sql = QStringLiteral("UPDATE DBadded SET addLokaliteit=") + SqlQuote(props.lokaliteit.trimmed());
  if (props.marriageEnabled) {
    int ind = c.tafels.Indicators(props.tflID);
    if (ind < 0) ind = 0;
    ind = props.partners ? (ind | kPartners) : (ind & ~kPartners);
    sql += QStringLiteral(",addIndicators=") + QString::number(ind);
  }
  sql += QStringLiteral(" WHERE addID=") + QString::number(props.tflID);
  const Status status = db.ExecCommand(port, sql, msg::GemeenteNotAdded());
  (void)LoadTafels(port, db, c.tafels);
  // The command only logged its failure: the person is told, and the dialog stays open.
  if (!status.ok()) port.ShowErrorMessage(msg::GemeenteNotAdded());
  return status;
}

}  // namespace vudad
