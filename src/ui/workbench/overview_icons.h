#pragma once
// The icons of the overview grid and tree, looked up by name without regard to case. A
// "_black" name gives the same picture; an unknown name gives an empty icon.

#include <QIcon>
#include <QString>

namespace vudad {

QIcon OverviewIcon(const QString& name);

}  // namespace vudad
