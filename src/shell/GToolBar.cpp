#include "GToolBar.h"

GToolBar::GToolBar(const QString& title, const QString& objectName, QWidget* parent) : QToolBar(title, parent)
{
    // saveState/restoreState find the bar by this name.
    setObjectName(objectName);
    setIconSize(QSize(16, 16));
    setAllowedAreas(Qt::AllToolBarAreas);
    // The View menu's toggles replace the bar's own context-menu entry.
    toggleViewAction()->setVisible(false);
}
