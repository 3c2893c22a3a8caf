#pragma once
// The query-plan switch of the Debug tab: while on, the plan of every statement is written to
// "SQLplan.txt" beside the settings file. Kept in the settings file ([Debug] sql_plan).

#include <QString>

namespace vudad {

class Session;

// The text file the plans go to.
QString QueryPlanFilePath(const QString& settingsPath);
bool ReadQueryPlanSetting(const QString& settingsPath);
bool WriteQueryPlanSetting(const QString& settingsPath, bool on);
// Points both connections of the session at the plan file, or switches them off.
void ApplyQueryPlanSetting(Session& session, const QString& settingsPath, bool on);

}  // namespace vudad
