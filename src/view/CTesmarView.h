#pragma once

#include <QPoint>
#include <QWidget>
#include <memory>

#include "EObject.h"

class CTesmarDoc;
class QPrinter;

// The drawing view: shows the document's construction on a black canvas,
// maps between the plane, logical and device coordinates, zooms and pans, and
// turns mouse actions into operations on the construction. It keeps no copy of
// the model: every paint asks the list.
//
// Tools: 0 Arrow, 1 Cross, 2 Hand, 3 Magnifier.
class CTesmarView : public QWidget {
    Q_OBJECT
public:
    enum Tool { kArrow = 0, kCross = 1, kHand = 2, kMagnifier = 3 };

    explicit CTesmarView(CTesmarDoc* document, QWidget* parent = nullptr);
    ~CTesmarView() override;

    CTesmarDoc* GetDocument() const { return m_pDocument; }

    bool ShowPoints() const { return m_bShowPoints; }
    bool ShowLines() const { return m_bShowLines; }
    bool ShowCircles() const { return m_bShowCircles; }
    int Zoom() const { return m_nZoom; }
    int CurrentTool() const { return m_nTool; }
    QPoint Pan() const { return m_ptPan; }

    // Draws what the view shows onto one printed page (fitted to the printable
    // area, centred, white paper). Used by printing, preview and --print.
    void PrintPage(QPrinter* printer);

public slots:
    void OnViewPoints();
    void OnViewLines();
    void OnViewCircles();
    void OnZoomIn();
    void OnZoomOut();
    void SetTool(int tool);

    // Printing with the framework's dialogs: the print dialog, the preview
    // window, and printing without a dialog (the --print switches).
    void OnFilePrint();
    void OnFilePrintPreview();
    bool PrintDirect(const QString& printerName = QString());
    // The printer that Print Setup configures and every print uses.
    QPrinter* Printer();

signals:
    // The status readouts: pane 1 "obj: ...", 2 "act: (...)", 3 "log: (...)",
    // 4 "dev: (...)", written on every mouse movement over the view.
    void StatusPaneText(int pane, const QString& text);
    // A switch, the tool or the zoom changed: menus and toolbars update their
    // check marks.
    void ViewStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    CTesmarDoc* m_pDocument;

    bool m_bShowPoints = false;
    bool m_bShowLines = false;
    bool m_bShowCircles = false;
    int m_nZoom = 1000;
    int m_nTool = kArrow;
    bool m_bPanning = false;
    bool m_bGiving = false;
    int m_nHoverFirst = 0;
    int m_nHoverSecond = 0;
    QPoint m_ptGrab;
    QPoint m_ptPan;
    EObject m_givenPoint;
    int m_nWheelRemainder = 0;
    std::unique_ptr<QPrinter> m_pPrinter;
};
