#pragma once
// The application's icon, drawn from its SVG into pixmaps (no icon-engine plug-in needed).

#include <QIcon>

QIcon AppIcon();
