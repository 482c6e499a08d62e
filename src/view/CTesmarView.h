#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "CPictureExport.h"
#include "CTesmarRenderer.h"
#include "CViewMapping.h"
#include "EObject.h"
#include "ESceneView.h"

class CCrossTool;
struct CMouseAt;
class CTesmarDoc;
class CViewTool;
class EList;
class QDialog;
class QPrinter;

// The drawing view: shows the document's construction on a black canvas,
// maps between the plane, logical and device coordinates, zooms and pans, and
// turns mouse actions into operations on the construction. It keeps no copy of
// the model: every paint asks the list.
//
// Tools: 0 Arrow, 1 Cross, 2 Hand, 3 Magnifier. Each is a small class of its
// own (CViewTool); the view forwards the mouse events to them.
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
    bool IsPanning() const;
    bool IsGiving() const;
    // The Arrow is moving a given point (pressed on it and dragged).
    bool IsDraggingPoint() const;
    bool ShowHidden() const { return m_bShowHidden; }
    // Playback: the view draws steps 1..PlaybackStep() only (0: all, no
    // playback). While that leaves steps out, the mouse changes nothing.
    int PlaybackStep() const { return m_nPlaybackStep; }
    bool IsPlaybackLimited() const;

    // The mapping of the present client size, zoom and pan.
    CViewMapping Mapping() const;
    // What the switches and the Cross tool add to the drawing just now.
    CDrawOptions DrawOptions() const;
    // A picture of what the view shows: its client size, zoom, pan and
    // switches.
    CPictureSpec PictureSpec() const;

    // The zoom rules are the scene's (ESceneRules): the commands step by its
    // zoom step and stop only outside its range (so they can leave it); the
    // wheel zooms by its step to the power of the notches and clamps to it.
    static constexpr int kFirstZoom = static_cast<int>(kSceneRules.firstSpan);
    static constexpr int kMinWheelZoom = static_cast<int>(kSceneRules.minSpan);
    static constexpr int kMaxWheelZoom = static_cast<int>(kSceneRules.maxSpan);
    static constexpr int kWheelNotch = 120;
    static int ZoomedIn(int zoom);
    static int ZoomedOut(int zoom);
    static int WheelZoomed(int zoom, int notches);
    // The first view of the window: a zoom at which A and B stand well apart
    // with readable letters in a client area of this size, and the pan that
    // centres the segment AB.
    static int ComfortableZoom(int width, int height);
    static constexpr QPoint kComfortablePan{-static_cast<int>(kSceneRules.comfortableX * kSceneRules.unitsPerPlaneUnit),
                                            static_cast<int>(kSceneRules.comfortableY* kSceneRules.unitsPerPlaneUnit)};
    // From now on the view starts, and Zoom Reset returns, at the comfortable
    // zoom and pan for its size; until the user zooms or pans they follow the
    // size.
    void StartComfortably();
    // The zoom and pan Zoom Reset returns to.
    int HomeZoom() const;
    QPoint HomePan() const;
    // What to do first, said in the status bar and faintly in the drawing of
    // an empty construction.
    static QString FirstStepHint();
    // What the drawing of a plan's prospective objects leaves out, as the
    // drawing says it (empty when nothing), and what the last paint said.
    static QString ProspectiveShortfallText(const EProspectivePlan& plan);
    QString ProspectiveShortfall() const { return m_shortfall; }
    // An empty construction: the two given points A and B and nothing else.
    bool IsEmptyConstruction() const;
    // Draws the first-step hint in the drawing until the first press.
    void SetShowFirstStepHint(bool show);
    bool ShowsFirstStepHint() const;

    // The tools' own cursors by resource number.
    static constexpr int kCursorHand = 148;
    static constexpr int kCursorMagnifier = 149;
    static constexpr int kCursorGrab = 150;
    // The given point chosen alone (the pending step's first with no
    // second), which Place Point and the arrow keys move; 0 for none.
    int ChosenGivenPoint() const;

    // The cursor the current tool shows now (the grabbing hand while the Hand
    // drags).
    QCursor ToolCursor() const;

public slots:
    void OnViewPoints();
    void OnViewLines();
    void OnViewCircles();
    void OnViewShowHidden();
    void SetPlaybackStep(int step);
    void OnZoomIn();
    void OnZoomOut();
    // Back to the first zoom and no pan.
    void OnZoomReset();
    void SetTool(int tool);
    // Edit > Place Point: asks for the coordinates of the chosen given point
    // and moves it there, with every step that depends on it.
    void OnEditPlacePoint();
    // Steps drawn as chosen ones while they stay set (the objects of a
    // relation chosen in the relations panel); none for an empty list.
    void SetHighlightSteps(std::vector<int32_t> steps);
    const std::vector<int32_t>& HighlightSteps() const { return m_highlight; }

    // Printing with the framework's dialogs: the print dialog, the preview
    // window, and printing without a dialog (the --print switches). A print
    // that cannot be made is told through PrintFailed.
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
    // A print could not be made: no printer, an unknown one, a file that
    // cannot be written. The text says which.
    void PrintFailed(const QString& reason);
    // A passing notice for the status bar: why a drag or a nudge of a given
    // point stopped short.
    void Notice(const QString& text);

protected:
    // Every modal dialog of the view runs through here and on to ExecModal,
    // so a test can answer it without a modal loop.
    virtual int ExecDialog(QDialog& dialog);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CViewTool;

    const EList* List() const;
    void SetZoom(int zoom);
    // Sets the zoom, kept within the wheel's limits, with the plane point
    // under `device` staying where it is: Ctrl+wheel and a pinch.
    void ZoomAbout(QPointF device, int zoom);
    void UpdateCursor();
    // Runs an operation on the construction through the document (which marks
    // itself modified when the steps changed) and repaints on a true result.
    bool ApplyToList(const std::function<bool(EList&)>& operation);
    // Draws what the view shows onto one printed page (fitted to the printable
    // area, centred, white paper): printing, preview and --print. Why it
    // could not, or empty.
    QString PaintPage(QPrinter* printer);
    // Prints one page on `printer`; a PDF file is drawn into memory first and
    // written in one checked piece, so a failed write is told and leaves no
    // half file.
    QString PrintPage(QPrinter* printer);
    QCursor ResourceCursor(int id) const;
    CViewTool* CurrentToolObject() const;
    // The status readouts for a place in the view; `undrawn` when what is
    // there is left out by playback.
    void ShowReadouts(const CMouseAt& at, bool undrawn);
    // The Cross from the keyboard: the arrow keys show its point in the
    // middle of the view and move it, Enter gives it. True when the key was
    // the Cross's.
    bool CrossKey(const QKeyEvent* event);

    CTesmarDoc* m_pDocument;

    bool m_bShowPoints = false;
    bool m_bShowLines = false;
    bool m_bShowCircles = false;
    bool m_bShowHidden = false;
    int m_nPlaybackStep = 0;
    int m_nZoom = kFirstZoom;
    int m_nTool = kArrow;
    QPoint m_ptPan;
    // By tool number; m_pCross is the Cross among them.
    std::array<std::unique_ptr<CViewTool>, 4> m_tools;
    CCrossTool* m_pCross = nullptr;
    std::vector<int32_t> m_highlight;
    int m_nWheelRemainder = 0;
    int m_nCtrlWheelRemainder = 0;
    bool m_bComfortable = false;
    // The comfortable zoom last set, which a resize follows while it stays.
    int m_nHomeZoomShown = 0;
    bool m_bFirstStepHint = false;
    QString m_shortfall;
    QImage m_buffer;
    // The prospective objects and letters' places of the steps shown, kept
    // across the paints of one state of them (a zoom, a pan, a hover). The
    // generation counts the constructions the document has shown.
    ESceneMemo m_sceneMemo;
    uint64_t m_nListGeneration = 0;
    const EList* m_pMemoList = nullptr;
    // Cursors 148, 149 and 150, in that order.
    mutable std::vector<QCursor> m_toolCursors;
    mutable qreal m_cursorRatio = 0.0;
    std::unique_ptr<QPrinter> m_pPrinter;
};
