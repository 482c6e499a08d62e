#pragma once

#include <QToolBar>

// The program's toolbars. A floating QToolBar has no close button of its own,
// so, as the object panel, it can be hidden only from the View menu.
class GToolBar : public QToolBar {
    Q_OBJECT
public:
    GToolBar(const QString& title, const QString& objectName, QWidget* parent = nullptr);
};
