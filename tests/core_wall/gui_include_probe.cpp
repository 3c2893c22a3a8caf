// Compiled with the core's wall in front: including a QtGui header must stop the compile
// (the test CoreWall.RefusesGuiHeader expects the wall's error). Never built otherwise.
#include <QtGui/QColor>

int CoreWallProbe() { return QColor(Qt::red).red(); }
